#pragma once
// Translation of the toolkit's own user-visible texts (text domain "tindral").
// Texts are English in the code; the built-in German catalog is registered
// before main.
#include <cstddef>
#include <string>

struct GuiEmbeddedCatalog {
    const char* lang;          // null ends the table
    const unsigned char* data; // MO image
    std::size_t size;
};

// Translation of msgid in the toolkit's domain, or msgid itself. Never free
// the result; it stays valid for the life of the process.
const char* GuiTr(const char* msgid);

// Forces the language of the toolkit's texts ("de", "en", "C", ...).
void GuiSetLanguage(const std::string& language);
