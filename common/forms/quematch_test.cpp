#include "common/forms/quematch.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* pattern;
    const char* text;
    bool match;
};

TEST(QueMatch, PatternsAgainstTheStartOfTheText) {
    const Case cases[] = {
        {"B", "BOSTON", true},
        {"b", "Boston", true},            // letters without regard to case
        {"BO", "BALTIMORE", false},
        {"", "ANYTHING", true},           // an empty pattern matches every start
        {"BOSTONS", "BOSTON", false},     // the whole pattern must be matched
        {"B?S", "BOSTON", true},
        {"B?S", "BS", false},             // '?' takes exactly one character
        {"AB*C", "AC", true},             // '*': any number of the one before
        {"AB*C", "ABBBC", true},
        {"AB+C", "AC", false},            // '+': one or more
        {"AB+C", "ABBC", true},
        {"A?*Z", "AXYZ", true},           // any run of any characters
        {"A\\?", "A?X", true},            // '\' takes the next one as it is
        {"A\\?", "AB", false},
        {"A\\*", "A*", true},
        {"*A", "*ABC", true},             // a leading '*' repeats nothing: a plain '*'
        {"FLD1", "FLD1", true},           // the queue form's column names
        {"FLD1", "FLD12", true},
        {"FLD1", "FLD2", false},
        {"STIM", "ETIM", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quematch(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

TEST(QueMatch, NullsNeverMatch) {
    EXPECT_FALSE(quematch(nullptr, "A"));
    EXPECT_FALSE(quematch("A", nullptr));
}

}  // namespace
