#include "i18n/GuiTranslation.h"

const char* GuiTr(const char* msgid)
{
    return msgid;
}

void GuiSetLanguage(const std::string&)
{
}
