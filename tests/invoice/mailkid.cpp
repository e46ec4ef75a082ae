// A stand-in for the invoice programs started by the match menu. It copies
// the mail block in, appends what it was lent to kid.log in the current
// directory, and acts on the first line of kid.plan (removed as it is read):
//   ret=N next=WORD name=NAME pbflag=N recnr=N stn=XXXXX   leave a result
//   raw        leave a result code, next-selection word and name the parent must refuse
//   signal=N   end by a signal
//   (nothing)  end without a result
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "common/link/linkrec.h"
#include "common/lists/llst.h"
#include "invoice/shared/mail.h"
#include "postbuy/shared/pbstate.h"

namespace {

std::string field(const char* f, size_t n) { return std::string(f, n); }

void report() {
    std::string stations;
    LLSTTOP(stnhead);
    uint8_t node[STN_NODE];
    while (LLSTNEXT(stnhead) == 0) {
        LLSTDATA(stnhead, node);
        stations += std::string(reinterpret_cast<char*>(node) + 1, 5) + ",";
    }
    FILE* f = std::fopen("kid.log", "a");
    if (!f) return;
    std::fprintf(f, "name=%s pbflag=%d mode=%d exits=%d brand=%s mkt=%s agency=%s client=%s flt=%s next=%.24s "
                 "recnr=%u stn=%s stations=%s dayparts=%u flights=%u reca=%s fldate1=%d buycode=%d\n",
                 schname, pbflag, mode, exits, field(mail.brand, 25).c_str(), field(mail.mktname, 26).c_str(),
                 field(mail.agency, 25).c_str(), field(mail.client, 25).c_str(), field(mail.fltdates, 19).c_str(),
                 mail.nextsel, mail.recnr, field(mail.stncode, 5).c_str(), stations.c_str(), dpthead->count,
                 flthead->count, field(reca.brand, 25).c_str(), recc.fldate1, recz.buycode);
    std::fclose(f);
}

void kid() {
    mail_copy_in();
    report();
    std::ifstream in("kid.plan");
    std::string first, rest, line;
    std::getline(in, first);
    while (std::getline(in, line)) rest += line + "\n";
    in.close();
    std::ofstream("kid.plan", std::ios::trunc) << rest;
    std::istringstream words(first);
    int16_t ret = 0;
    std::string next;
    for (std::string w; words >> w;) {
        const std::string v = w.substr(w.find('=') + 1);
        if (w.rfind("ret=", 0) == 0) ret = static_cast<int16_t>(std::atoi(v.c_str()));
        if (w.rfind("next=", 0) == 0) next = v;
        if (w.rfind("name=", 0) == 0) std::snprintf(schname, LINK_NAMELEN, "%s", v.c_str());
        if (w.rfind("pbflag=", 0) == 0) pbflag = static_cast<int16_t>(std::atoi(v.c_str()));
        if (w.rfind("recnr=", 0) == 0) mail.recnr = static_cast<uint32_t>(std::atol(v.c_str()));
        if (w.rfind("stn=", 0) == 0) std::memcpy(mail.stncode, (v + "     ").c_str(), 5);
        if (w.rfind("signal=", 0) == 0) std::raise(std::atoi(v.c_str()));
        if (w == "raw") {
            mail.retcode = 77;
            std::memset(mail.nextsel, 'X', sizeof mail.nextsel);
            std::memcpy(mail.schname, "A*B\0\0\0\0\0\0\0", 10);
            put_mail(mail);
            return;
        }
    }
    if (ret) mail_copy_out(ret, next.c_str(), false);
}

}  // namespace

int main(int argc, char** argv) { child_main(argc, argv, ChildProgram{50, 6960, kid}); }
