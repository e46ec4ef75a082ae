// A stand-in for the post-buy programs that yx03a hands over to, for the
// session tests. It reads link.$$$ in the current directory and appends what
// it found to pbstub.log:
//   PROG name=NAME where=WORD mode=N eskape=N left=N exits=N
// then takes the first line of pbstub.plan (and removes it):
//   where=WORD eskape=N exit=N
// and, like the report program, writes the record back with only the
// where-word and eskape changed (no where= leaves the file alone), and ends
// with the exit code.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int word(const unsigned char* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

std::string field(const unsigned char* p, int len) {
    std::string s;
    for (int i = 0; i < len && p[i]; i++) s += static_cast<char>(p[i]);
    return s;
}

}  // namespace

int main(int, char** argv) {
    std::string prog = argv[0];
    if (prog.find('/') != std::string::npos) prog = prog.substr(prog.rfind('/') + 1);

    unsigned char rec[33];
    std::memset(rec, ' ', sizeof rec);
    std::ifstream in("link.$$$", std::ios::binary);
    bool have = static_cast<bool>(in.read(reinterpret_cast<char*>(rec), 33));
    in.close();
    std::ofstream log("pbstub.log", std::ios::app);
    if (have)
        log << prog << " name=" << field(rec, 9) << " where=" << field(rec + 9, 11)
            << " mode=" << word(rec + 22) << " eskape=" << word(rec + 24) << " left=" << word(rec + 30)
            << " exits=" << static_cast<int>(rec[32]) << "\n";
    else
        log << prog << " nolink\n";
    log.close();

    std::vector<std::string> plan;
    std::ifstream pf("pbstub.plan");
    for (std::string l; std::getline(pf, l);) plan.push_back(l);
    pf.close();
    std::string line = plan.empty() ? "" : plan.front();
    if (!plan.empty()) plan.erase(plan.begin());
    std::ofstream out("pbstub.plan", std::ios::trunc);
    for (const std::string& l : plan) out << l << "\n";
    out.close();

    std::string where;
    int eskape = -1, code = 0;
    std::istringstream words(line);
    for (std::string w; words >> w;) {
        if (w.rfind("where=", 0) == 0) where = w.substr(6);
        if (w.rfind("eskape=", 0) == 0) eskape = std::atoi(w.c_str() + 7);
        if (w.rfind("exit=", 0) == 0) code = std::atoi(w.c_str() + 5);
    }
    if (!where.empty() && have) {
        std::memset(rec + 9, ' ', 11);
        std::memcpy(rec + 9, where.c_str(), where.size() > 10 ? 10 : where.size());
        rec[9 + (where.size() > 10 ? 10 : where.size())] = 0;
        if (eskape >= 0) {
            rec[24] = static_cast<unsigned char>(eskape);
            rec[25] = 0;
        }
        std::ofstream lf("link.$$$", std::ios::binary | std::ios::trunc);
        lf.write(reinterpret_cast<char*>(rec), 33);
    }
    return code;
}
