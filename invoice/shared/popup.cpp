/*
 * Defines a pop-up panel, shows it, runs its menu and removes it; each step up to the menu needs
 * the ones before it to return 0.
 */
#include "invoice/shared/popup.h"

#include "common/elog.h"
#include "common/menu.h"
#include "common/qel.h"

void run_popup(const char* panel, const std::string& definition, const char* group, char* choice, int16_t* key,
               const char* message) {
    int rc = qel("PLMP;", definition.data());
    if (rc == 0) rc = qel("PS$;", panel);
    if (rc == 0) rc = kvrcmenu(panel, group, nullptr, choice, 'n', nullptr, key, nullptr, 'r');
    if (rc != 0) log_fatal(message, rc);
    qel("PK$;", panel);
    qel("SR;");
}
