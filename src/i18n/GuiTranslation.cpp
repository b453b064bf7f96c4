#include "i18n/GuiTranslation.h"

#include "kestrim/catalog.h"
#include "tindral/GuiTranslationData.h"

namespace {

const char* const kDomain = "tindral";

bool registerBuiltinCatalogs()
{
    for (const GuiEmbeddedCatalog* c = gGuiEmbeddedCatalogs; c->lang; ++c)
        ksTrAddMoData(kDomain, c->lang, c->data, c->size);
    return true;
}

// Runs before main; the catalog state is created on first use, so the order
// of static initialisation does not matter.
const bool gBuiltinCatalogsRegistered = registerBuiltinCatalogs();

} // namespace

const char* GuiTr(const char* msgid)
{
    (void)gBuiltinCatalogsRegistered;
    return ksTrD(kDomain, msgid);
}

void GuiSetLanguage(const std::string& language)
{
    ksTrSetLanguage(language);
}
