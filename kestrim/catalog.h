#pragma once
// Message catalogs in the GNU gettext MO format, kept per text domain and
// language. Thread-safe; catalogs are never freed, so every string handed
// out stays valid for the life of the process. An image added again (a
// reload) shares the strings stored the first time. No plural selection.
#include <cstddef>
#include <string>

// Current language = normalised argument; "", "C" and "POSIX" switch
// translation off.
void ksTrSetLanguage(const std::string& language);
// The user's interface language, normalised; may be empty.
std::string ksTrSystemLanguage();
// The current language; decided from the system language on first use.
std::string ksTrGetLanguage();
void ksTrSetDefaultDomain(const std::string& domain);
// Language undecided, default domain empty, every catalog forgotten (the
// strings already handed out stay valid).
void ksTrReset();

// Translation of msgid in domain, or msgid itself. Never free the result.
const char* ksTrD(const char* domain, const char* msgid);
// ksTrD with the default domain.
const char* ksTr(const char* msgid);

// Parses an MO image and registers it for (domain, language). A damaged,
// truncated or non-UTF-8 image is refused as a whole (false).
bool ksTrAddMoData(const std::string& domain, const std::string& language, const void* data,
                   std::size_t size);
// Whether ksTrAddMoData would accept the image; registers nothing.
bool ksTrCheckMoData(const void* data, std::size_t size);
// Reads a whole MO file; false if it can't be read, is empty or is refused.
bool ksTrAddMoFile(const std::string& domain, const std::string& language, const std::string& path);
// Loads dir/<lang>/LC_MESSAGES/<domain>.mo for the base language (the part
// before '_') and then the full current language; true if any was added.
bool ksTrLoadDir(const std::string& domain, const std::string& dir);

// Language normalisation: cut at '.' or '@', "C"/"POSIX" give "", '-'
// becomes '_', language lower case, the rest after the first '_' upper case.
std::string ksTrNormalizeLanguage(const std::string& language);
