#include "resources/resources.h"

namespace {

// Filled at first use: the tables live in other translation units, so a
// static initialiser here could see them still empty.
const ResourceModule* assembleModule() {
    static const ResourceModule module{
        menuTemplates, acceleratorTables, stringTable, dialogTemplates, bitmapResources, iconResources,
    };
    return &module;
}

}  // namespace

const ResourceModule* lifeResources() { return assembleModule(); }
