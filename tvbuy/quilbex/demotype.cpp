/*
 * Adds the demo object type to the kit's own by copying the kit's name and handler rows and
 * replacing the WMB_DEMO row. The handlers read, write and release a demo, keeping its directory
 * entry bound to it while it is loaded.
 */
#include "tvbuy/quilbex/demotype.h"

#include "formats/le.h"

namespace {

// On disk: the 8-byte record, then the directory index of the demo's name,
// whose entry is bound to the record.
int load_demo(WmbReadCtx* c, WmbObject* o) {
    o->rec.assign(QB_DEMO_SIZE, 0);
    rd_bytes(c->r, o->rec.data(), o->rec.size());
    o->name_index = rd_u16(c->r);
    // The index is checked before it is used on the entries; 0 is refused as well as anything past
    // the end.
    if (c->r->short_read || o->name_index == 0 || o->name_index >= c->dir->entries.size())
        return KIT_MSG_NOTWMB;
    c->dir->entries[o->name_index].data = o;
    return 0;
}

int save_demo(WmbWriteCtx* c, const WmbObject& o) {
    wr_bytes(c->w, o.rec.data(), QB_DEMO_SIZE);
    wr_u16(c->w, o.name_index);
    return 0;
}

void free_demo(WmbDirectory* dir, WmbObject* o, bool memory) {
    // Unbinding comes first, since clearing the object also loses its name_index.
    if (o->name_index < dir->entries.size()) dir->entries[o->name_index].data = nullptr;
    if (memory) *o = WmbObject{};
}

struct Tables {
    WmbTypeName names[WMB_TYPES];
    WmbHandlers handlers[WMB_TYPES];
    Tables() {
        // The kit's rows go in first, or they would overwrite the demo row.
        for (int i = 0; i < WMB_TYPES; i++) {
            names[i] = wmb_kit_names()[i];
            handlers[i] = wmb_kit_handlers()[i];
        }
        names[WMB_DEMO] = {"demo", QB_DEMO_SIZE};
        handlers[WMB_DEMO] = {nullptr, load_demo, save_demo, free_demo};
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

const WmbTypeName* qb_type_names() { return tables().names; }
const WmbHandlers* qb_type_handlers() { return tables().handlers; }
void qb_use_types() { wmb_set_types(qb_type_names(), qb_type_handlers()); }
