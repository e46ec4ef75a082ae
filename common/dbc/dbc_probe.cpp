// The child program of the tests of files shared with a program started
// meanwhile: dbcprobe DATA RECNO TEXT INDEX. Exits 0 when record RECNO of the
// data file holds TEXT and the index finds the key TEXT at RECNO; 1 when the
// record holds something else, 2 when the index does not find the pair, 3
// when a file does not open.
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/dbc/dbc.h"

int main(int argc, char** argv) {
    if (argc != 5) return 3;
    const int32_t recno = std::atoi(argv[2]);
    const std::string text = argv[3];
    dbcfile* data = nullptr;
    dbcindex* index = nullptr;
    if (dbopen(argv[1], &data) != DBC_OK) return 3;
    if (dbiopen(argv[4], &index) != DBC_OK) return 3;
    std::string rec(data->reclen - 1u, '\0');
    uint8_t deleted = 0;
    int code = 0;
    if (dbgetr(data, recno, rec.data(), &deleted) != DBC_OK || rec != text) code = 1;
    int32_t found = 0;
    if (code == 0 && (text.size() != index->keylen || dbtkey(index, text.data(), &found) != DBC_OK || found != recno))
        code = 2;
    dbiclose(index);
    dbclose(data);
    return code;
}
