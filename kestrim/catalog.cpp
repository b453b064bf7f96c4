/*
 * Translates message ids through gettext MO images held in memory. Images arrive through
 * ksTrAddMoData, directly or from the file and directory loaders; each is hashed, matched against
 * the stored catalogs, parsed if new, and listed under its domain and normalised language. ksTrD
 * tries the current language, then its base language, and otherwise hands back the id itself. One
 * State behind one lock holds the language, the default domain and the catalogs. Of the catalog
 * data, ksTrReset clears only the lookup index, because returned pointers lead into the stored
 * strings.
 */
#include "kestrim/catalog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Id to translation for one image. Filled by parseMo and not changed once registered, so the
// c_str() pointers that findLocked returns stay valid.
struct Catalog {
    std::unordered_map<std::string, std::string> entries;
};

// FNV-1a over the image: finds the stored catalogs an added image may repeat.
uint64_t imageHash(const unsigned char* data, size_t size)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    // Mixes in the length as well. Equal hashes are only a hint: findStoredLocked still compares
    // the contents.
    return h ^ size;
}

using CatalogKey = std::pair<std::string, std::string>; // domain, language

// Created on first use and never destroyed: catalogs may be registered from
// static initialisers, and handed-out strings must outlive everything.
struct State {
    // Held for every access to the fields below; functions ending in Locked expect the caller to
    // have it.
    std::recursive_mutex lock;
    std::string language;
    // Tells a language that was set to empty, meaning no translation, from one not yet chosen.
    bool decided = false;
    std::string defaultDomain;
    // Owns the catalogs that byImage and index point to. Each sits behind its own pointer, so its
    // address survives growth of the vector; removing one would leave dangling pointers in both
    // containers and in callers.
    std::vector<std::unique_ptr<Catalog>> owned;
    // Stored catalogs by image hash, so a reloaded image shares its strings.
    std::unordered_multimap<uint64_t, const Catalog*> byImage;
    // Lists run from oldest to newest; findLocked reads them backwards, so a later image overrides
    // an earlier one id by id.
    std::map<CatalogKey, std::vector<const Catalog*>> index;
};

State& state()
{
    static State* s = new State;
    return *s;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string lowerCase(std::string s)
{
    for (char& c : s)
        c = asciiLower(c);
    return s;
}

const uint32_t kMagicLittle = 0x950412de;
const uint32_t kMagicBig = 0xde120495;

// Bounds-checked view of an MO image; offsets are 64-bit so that no sum of
// two 32-bit fields can wrap.
class MoImage {
public:
    MoImage(const unsigned char* data, size_t size) : mData(data), mSize(size) {}

    // Must succeed before readU32 is used, since it sets the byte order. The four bytes are put
    // together lowest first whatever the host: de 12 04 95 gives 0x950412de, a little-endian
    // image, and 95 04 12 de gives 0xde120495, a big-endian one.
    bool readMagic()
    {
        uint32_t magic = 0;
        if (!fits(0, 4))
            return false;
        for (int i = 3; i >= 0; --i)
            magic = (magic << 8) | mData[i];
        if (magic == kMagicLittle)
            mBigEndian = false;
        else if (magic == kMagicBig)
            mBigEndian = true;
        else
            return false;
        return true;
    }

    bool readU32(uint64_t offset, uint32_t& value) const
    {
        if (!fits(offset, 4))
            return false;
        const unsigned char* p = mData + offset;
        value = mBigEndian ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                           : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        return true;
    }

    // Entry i of the table at tableOffset: length, then offset of the bytes.
    bool readString(uint64_t tableOffset, uint32_t i, std::string& out) const
    {
        uint32_t length = 0, offset = 0;
        uint64_t entry = tableOffset + 8 * uint64_t(i);
        if (!readU32(entry, length) || !readU32(entry + 4, offset) || !fits(offset, length))
            return false;
        out.assign(reinterpret_cast<const char*>(mData) + offset, length);
        return true;
    }

    bool fits(uint64_t offset, uint64_t length) const
    {
        // Subtracting after the first test can't go below zero, and no sum is formed that could
        // overflow. With mSize 100, offset 90 and length 20, only 10 bytes remain, so the answer
        // is false.
        return offset <= mSize && length <= mSize - offset;
    }

private:
    const unsigned char* mData;
    size_t mSize;
    bool mBigEndian = false;
};

bool charsetAcceptable(const std::string& header)
{
    static const std::string kKey = "charset=";
    size_t at = header.find(kKey);
    if (at == std::string::npos)
        return true;
    size_t begin = at + kKey.size();
    size_t end = header.find_first_of(" \n;", begin);
    std::string charset = lowerCase(header.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    return charset == "utf-8" || charset == "utf8";
}

void cutAtNul(std::string& s)
{
    size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.erase(nul);
}

// Walks the entries of an MO image, handing each kept (id, translation) to
// `entry`; false, having handed out some entries perhaps, if the image is
// refused.
template <class Entry>
bool readMo(const unsigned char* data, size_t size, Entry&& entry)
{
    if (!data)
        return false;
    MoImage mo(data, size);
    uint32_t revision = 0, count = 0, idTable = 0, trTable = 0;
    if (!mo.readMagic() || !mo.readU32(4, revision) || !mo.readU32(8, count) ||
        !mo.readU32(12, idTable) || !mo.readU32(16, trTable))
        return false;
    // The upper 16 bits hold the major revision; the minor one may differ, so 0x00000001 passes
    // and 0x00010000 is refused.
    if ((revision >> 16) != 0)
        return false;
    // Both tables must lie within the image before count is used. The product is 64-bit: a count
    // of 0x20000000 would give 0 in 32 bits and pass.
    if (!mo.fits(idTable, 8 * uint64_t(count)) || !mo.fits(trTable, 8 * uint64_t(count)))
        return false;

    std::string id, translation;
    for (uint32_t i = 0; i < count; ++i) {
        if (!mo.readString(idTable, i, id) || !mo.readString(trTable, i, translation))
            return false;
        // The entry with the empty id is the catalog's header. It is checked for its charset but
        // not handed on, so it doesn't count as a translation.
        if (id.empty()) {
            if (!charsetAcceptable(translation))
                return false;
            continue;
        }
        // Plural entries keep their forms separated by NUL; just the first survives, so an id made
        // of file, NUL, files is stored as file.
        cutAtNul(id);
        cutAtNul(translation);
        // An untranslated entry is left out, so that a lookup moves on to an older catalog, the
        // base language or the id.
        if (!id.empty() && !translation.empty())
            entry(id, translation, count);
    }
    return true;
}

std::unique_ptr<Catalog> parseMo(const unsigned char* data, size_t size)
{
    auto catalog = std::make_unique<Catalog>();
    bool reserved = false;
    auto keep = [&](const std::string& id, const std::string& translation, uint32_t count) {
        if (!reserved) {
            catalog->entries.reserve(count);
            reserved = true;
        }
        catalog->entries[id] = translation;
    };
    return readMo(data, size, keep) ? std::move(catalog) : nullptr;
}

// Whether the image holds exactly the stored catalog's entries; reads the
// image without building a second catalog, so a reload costs no memory.
bool imageEquals(const unsigned char* data, size_t size, const Catalog& stored)
{
    size_t seen = 0;
    bool same = true;
    auto compare = [&](const std::string& id, const std::string& translation, uint32_t) {
        auto it = stored.entries.find(id);
        same = same && it != stored.entries.end() && it->second == translation;
        ++seen;
    };
    // The count matters: an image holding just part of the stored entries would match on each one,
    // yet must not be taken for the same.
    return readMo(data, size, compare) && same && seen == stored.entries.size();
}

// First entry of a colon-separated list.
std::string firstListEntry(const char* list)
{
    // For "de_AT:de" the result is "de_AT". A null, empty or ":de" list gives an empty string, and
    // the caller goes on to the next variable.
    std::string s = list ? list : "";
    size_t colon = s.find(':');
    return colon == std::string::npos ? s : s.substr(0, colon);
}

std::string rawSystemLanguage()
{
#ifdef _WIN32
    LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    char language[16] = {0};
    if (GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, language, sizeof language) <= 0 || !language[0])
        return "";
    std::string result = language;
    char country[16] = {0};
    if (GetLocaleInfoA(locale, LOCALE_SISO3166CTRYNAME, country, sizeof country) > 0 && country[0])
        result += std::string("_") + country;
    return result;
#else
    // The order gettext uses for messages.
    std::string language = firstListEntry(getenv("LANGUAGE"));
    if (!language.empty())
        return language;
    // The first non-empty variable decides, even when it holds "C", which normalisation later
    // turns into no translation.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value && *value)
            return value;
    }
    return "";
#endif
}

// Caller holds the lock.
void decideLanguageLocked(State& s)
{
    if (!s.decided) {
        s.language = ksTrSystemLanguage();
        s.decided = true;
    }
}

const char* findLocked(State& s, const std::string& domain, const std::string& language,
                       const std::string& id)
{
    auto list = s.index.find(CatalogKey(domain, language));
    if (list == s.index.end())
        return nullptr;
    for (auto it = list->second.rbegin(); it != list->second.rend(); ++it) {
        auto entry = (*it)->entries.find(id);
        if (entry != (*it)->entries.end())
            return entry->second.c_str();
    }
    return nullptr;
}

} // namespace

// Traced for "de-at.UTF-8": the cut leaves "de-at", the dash becomes an underscore at index 2, and
// the case change gives "de_AT". Loaders and lookups both depend on this one spelling, since index
// keys are compared exactly.
std::string ksTrNormalizeLanguage(const std::string& language)
{
    std::string s = language.substr(0, language.find_first_of(".@"));
    if (s.empty() || s == "C" || s == "POSIX")
        return "";
    for (char& c : s)
        if (c == '-')
            c = '_';
    size_t underscore = s.find('_');
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = (underscore == std::string::npos || i < underscore) ? asciiLower(s[i]) : asciiUpper(s[i]);
    return s;
}

void ksTrSetLanguage(const std::string& language)
{
    std::string normalized = ksTrNormalizeLanguage(language);
    State& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.language = normalized;
    s.decided = true;
}

std::string ksTrSystemLanguage()
{
    return ksTrNormalizeLanguage(rawSystemLanguage());
}

std::string ksTrGetLanguage()
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    decideLanguageLocked(s);
    return s.language;
}

void ksTrSetDefaultDomain(const std::string& domain)
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.defaultDomain = domain;
}

void ksTrReset()
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.language.clear();
    s.decided = false;
    s.defaultDomain.clear();
    // owned and byImage are kept: earlier results point into those catalogs, and adding the same
    // image again can find its stored copy instead of storing another.
    s.index.clear();
}

const char* ksTrD(const char* domain, const char* msgid)
{
    if (!msgid || !*msgid || !domain)
        return msgid;
    State& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    decideLanguageLocked(s);
    if (s.language.empty())
        return msgid;
    const std::string id(msgid);
    const std::string dom(domain);
    if (const char* found = findLocked(s, dom, s.language, id))
        return found;
    size_t underscore = s.language.find('_');
    if (underscore != std::string::npos && underscore > 0) {
        if (const char* found = findLocked(s, dom, s.language.substr(0, underscore), id))
            return found;
    }
    return msgid;
}

const char* ksTr(const char* msgid)
{
    std::string domain;
    {
        State& s = state();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        domain = s.defaultDomain;
    }
    return ksTrD(domain.c_str(), msgid);
}

namespace {

// The stored catalog the image repeats, if any. Caller holds the lock.
const Catalog* findStoredLocked(State& s, uint64_t hash, const unsigned char* data, size_t size)
{
    auto range = s.byImage.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
        if (imageEquals(data, size, *it->second))
            return it->second;
    return nullptr;
}

// Makes catalog the newest of its list; a catalog is listed once.
void registerNewestLocked(std::vector<const Catalog*>& list, const Catalog* catalog)
{
    // Taking out the earlier listing keeps the list from growing on each reload and moves the
    // catalog to the end, where lookups look first.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == catalog) {
            list.erase(it);
            break;
        }
    list.push_back(catalog);
}

} // namespace

bool ksTrCheckMoData(const void* data, std::size_t size)
{
    return parseMo(static_cast<const unsigned char*>(data), size) != nullptr;
}

bool ksTrAddMoData(const std::string& domain, const std::string& language, const void* data,
                   std::size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const uint64_t hash = imageHash(bytes, size);
    CatalogKey key(domain, ksTrNormalizeLanguage(language));
    State& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    const Catalog* stored = findStoredLocked(s, hash, bytes, size);
    if (!stored) {
        std::unique_ptr<Catalog> catalog = parseMo(bytes, size);
        if (!catalog)
            return false;
        stored = catalog.get();
        s.owned.push_back(std::move(catalog));
        s.byImage.emplace(hash, stored);
    }
    registerNewestLocked(s.index[key], stored);
    return true;
}

bool ksTrAddMoFile(const std::string& domain, const std::string& language, const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::vector<unsigned char> bytes;
    unsigned char block[4096];
    size_t n;
    while ((n = fread(block, 1, sizeof block, f)) > 0)
        bytes.insert(bytes.end(), block, block + n);
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and
    // has to be asked before fclose.
    bool readError = ferror(f) != 0;
    fclose(f);
    if (readError || bytes.empty())
        return false;
    return ksTrAddMoData(domain, language, bytes.data(), bytes.size());
}

bool ksTrLoadDir(const std::string& domain, const std::string& dir)
{
    std::string language = ksTrGetLanguage();
    if (language.empty())
        return false;
    std::vector<std::string> candidates;
    // For "de_AT" both "de" and "de_AT" are tried, each filed under its own key, so ksTrD can fall
    // back from the second to the first. One missing file doesn't stop the other.
    size_t underscore = language.find('_');
    if (underscore != std::string::npos)
        candidates.push_back(language.substr(0, underscore));
    candidates.push_back(language);
    bool added = false;
    for (const std::string& candidate : candidates) {
        if (candidate.empty())
            continue;
        std::string path = dir + "/" + candidate + "/LC_MESSAGES/" + domain + ".mo";
        if (ksTrAddMoFile(domain, candidate, path))
            added = true;
    }
    return added;
}
