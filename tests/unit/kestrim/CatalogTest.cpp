/*
 * Checks message lookup from compiled gettext catalogs: which images are accepted, how the
 * language is normalised and chosen, and which catalog answers for an id. A typical test builds an
 * image with MoBuilder, registers it under a domain and language through addImage and reads it
 * back with tr, which yields the id itself when there is no translation. Catalogs and language are
 * process-wide state, so the Catalogs fixture resets them before and after each test. The order of
 * calls matters, because a catalog added later takes precedence over an earlier one for the same
 * language.
 */
#include "kestrim/catalog.h"

#include "LocaleEnvironment.h"
#include "MoBuilder.h"
#include "SampleCatalogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kDomain = "test";
const char* const kUtf8Header = "Content-Type: text/plain; charset=UTF-8\n";

bool addImage(const std::vector<unsigned char>& image, const std::string& language = "de",
              const std::string& domain = kDomain)
{
    return ksTrAddMoData(domain, language, image.data(), image.size());
}

// Copies the result into a string, so comparisons go by content. Tests that care about the
// returned address, or pass a null id, call ksTrD directly.
std::string tr(const char* id)
{
    return ksTrD(kDomain, id);
}

// Every test starts with no catalogs and the language de.
class Catalogs : public testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first because it also forgets the language, which would leave the next
        // lookup to take it from the environment.
        ksTrReset();
        ksTrSetLanguage("de");
    }
    void TearDown() override { ksTrReset(); }
};

// A directory of its own for one test, removed with its contents when the object goes out of
// scope.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "kestrim-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable, NUL-terminated copy
        // of the pattern.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        const char* made = mkdtemp(buf.data());
        EXPECT_NE(made, nullptr);
        mPath = made ? made : "";
    }
    ~TempDir()
    {
        // The error code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(mPath, ec);
    }
    const fs::path& path() const { return mPath; }
    void write(const fs::path& rel, const std::vector<unsigned char>& bytes) const
    {
        // Opening a file does not create missing directories, and paths such as
        // pt/LC_MESSAGES/test.mo need two of them.
        fs::create_directories((mPath / rel).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read straight away.
        std::ofstream(mPath / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    fs::path mPath;
};

} // namespace

TEST(CatalogLanguage, Normalisation)
{
    // Everything from the first '.' or '@' is cut off, '-' becomes '_', the first part is
    // lowercased and the later parts are uppercased. C and POSIX turn into the empty name, also
    // after the cut, as in C.UTF-8. That comparison respects case, so a lowercase c stays a
    // language.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"de_DE.UTF-8", "de_DE"}, {"DE-at", "de_AT"},   {"pt", "pt"},
        {"sr_Latn", "sr_LATN"},   {"C.UTF-8", ""},      {"C", ""},
        {"POSIX", ""},            {"", ""},             {"de_DE@euro", "de_DE"},
        {"@euro", ""},            {"EN", "en"},         {"zh-hant-tw", "zh_HANT_TW"},
        {"c", "c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ksTrNormalizeLanguage(c.in), c.out) << "input \"" << c.in << "\"";
}

TEST(CatalogLanguage, SystemLanguageFollowsTheLocaleEnvironment)
{
    // LANGUAGE is asked first and gives the first entry of its colon-separated list, then LC_ALL,
    // LC_MESSAGES and LANG follow. An empty value counts as unset: in the third row both "" are
    // passed over and LC_MESSAGES decides.
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"fr_CA:de", "it_IT.UTF-8", nullptr, "de_DE", "fr_CA"},
        {nullptr, "it_IT.UTF-8", "es_ES", "de_DE", "it_IT"},
        {"", "", "es_ES@euro", "de_DE", "es_ES"},
        {nullptr, nullptr, nullptr, "de_AT.UTF-8", "de_AT"},
        {nullptr, nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, nullptr, nullptr, nullptr, ""},
    };
    LocaleEnvironment env;
    for (const Case& c : cases) {
        // Must keep the order of LocaleEnvironment::kNames, since the loop pairs names and values
        // by index.
        const char* values[4] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 4; ++i)
            LocaleEnvironment::set(LocaleEnvironment::kNames[i], values[i]);
        EXPECT_EQ(ksTrSystemLanguage(), c.expected)
            << "LANGUAGE=" << (c.language ? c.language : "(unset)") << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(Catalogs, UndecidedLanguageIsTakenFromTheSystemOnFirstLookup)
{
    LocaleEnvironment env;
    setenv("LANG", "de_CH.UTF-8", 1);
    // Drops the language de chosen by SetUp, so that it is undecided again and LANG comes into
    // play.
    ksTrReset();
    // Registered under de, so the lookup as de_CH finds it through the fallback to the base
    // language.
    ASSERT_TRUE(addImage(MoBuilder().add("Open", "Öffnen").build()));
    EXPECT_EQ(tr("Open"), "Öffnen");
    EXPECT_EQ(ksTrGetLanguage(), "de_CH");
    setenv("LANG", "fr_FR", 1);
    EXPECT_EQ(ksTrGetLanguage(), "de_CH") << "decided once";
}

// A refused image must leave no trace. The id "keep" is first translated as "kept", and the images
// made through withKeep would change that to "changed"; the lookup afterwards tells whether the
// image took effect.
TEST_F(Catalogs, MoReaderAcceptsOrRefusesWholeImages)
{
    auto withKeep = [](MoBuilder b) {
        b.add("keep", "changed");
        return b;
    };
    auto image = [&](MoBuilder b) { return withKeep(std::move(b)).build(); };
    // Damages an otherwise valid image after it is built. The callback gets the builder as well,
    // because the builder knows where the entries ended up in the bytes.
    auto patched = [&](MoBuilder b, const std::function<void(const MoBuilder&, std::vector<unsigned char>&)>& f) {
        b = withKeep(std::move(b));
        std::vector<unsigned char> bytes = b.build();
        f(b, bytes);
        return bytes;
    };
    MoBuilder plain;
    plain.add("alpha", "Alpha-de");
    MoBuilder major1 = plain;
    // The upper 16 bits of the revision are the major number and the lower 16 the minor one; an
    // unknown major number is refused and a minor one tolerated.
    major1.revision = 0x00010000;
    MoBuilder minor1 = plain;
    minor1.revision = 1;

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool accepted;
        std::string keep; // translation of "keep" afterwards
    };
    // The words patched below are the entry count at byte 8, the offset of the id table at 12 and
    // that of the translation table at 16. A table takes 8 bytes per entry, a length and then an
    // offset. For two entries it needs 16 bytes, so a table placed 8 bytes before the end runs
    // past it.
    std::vector<Case> cases = {
        {"three bytes", {0xde, 0x12, 0x04}, false, "kept"},
        {"wrong magic", patched(plain, [](const MoBuilder& b, auto& v) { v[0] = 0xdf; }), false, "kept"},
        {"major revision 1", image(major1), false, "kept"},
        {"minor revision 1", image(minor1), true, "changed"},
        {"header cut after the count", [&] { auto v = image(plain); v.resize(12); return v; }(), false, "kept"},
        {"table past the end",
         patched(plain, [](const MoBuilder& b, auto& v) { b.putWord(v, 16, static_cast<uint32_t>(v.size()) - 8); }),
         false, "kept"},
        {"table offset wrapping around",
         patched(plain, [](const MoBuilder& b, auto& v) {
             // 0x20000000 entries of 8 bytes come to 2^32 bytes, which is 0 in 32-bit arithmetic,
             // and the table offset lies 16 below that limit.
             b.putWord(v, 8, 0x20000000);
             b.putWord(v, 12, 0xfffffff0);
         }),
         false, "kept"},
        {"string offset past the end (rejects earlier entries too)",
         patched(plain, [](const MoBuilder& b, auto& v) {
             // Entry 1 is bad while entry 0 is sound, so this case shows that entries read before
             // the error are not kept.
             b.putWord(v, b.translationEntryOffset(1) + 4, static_cast<uint32_t>(v.size()));
         }),
         false, "kept"},
        {"string length past the end",
         patched(plain, [](const MoBuilder& b, auto& v) { b.putWord(v, b.idEntryOffset(1), 0xffffffff); }), false,
         "kept"},
        {"charset ISO-8859-1",
         image(MoBuilder().header("Content-Type: text/plain; charset=ISO-8859-1\n").add("alpha", "Alpha-de")),
         false, "kept"},
        {"charset UTF-8", image(MoBuilder().header(kUtf8Header)), true, "changed"},
        {"charset utf-8;", image(MoBuilder().header("Content-Type: text/plain; charset=utf-8; x\n")), true,
         "changed"},
        {"charset Utf8 at the end", image(MoBuilder().header("Content-Type: text/plain; charset=Utf8")), true,
         "changed"},
        {"header without charset", image(MoBuilder().header("Project-Id-Version: x\n")), true, "changed"},
        {"no header", image(plain), true, "changed"},
        {"empty translation leaves the id untranslated", MoBuilder().add("keep", "").build(), true, "kept"},
        {"translation starting with NUL", MoBuilder().add("keep", std::string("\0x", 2)).build(), true, "kept"},
        {"big-endian image", [&] { MoBuilder b = plain; b.bigEndian = true; return image(b); }(), true,
         "changed"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so the fixture's starting state has to be restored for
        // each of them.
        ksTrReset();
        ksTrSetLanguage("de");
        ASSERT_TRUE(addImage(MoBuilder().add("keep", "kept").build()));
        EXPECT_EQ(addImage(c.bytes), c.accepted);
        EXPECT_EQ(tr("keep"), c.keep);
        if (!c.accepted) {
            // "alpha" stands in the refused images built from plain, and must not have become
            // known through them.
            EXPECT_EQ(tr("alpha"), "alpha");
        }
    }
}

TEST_F(Catalogs, EntriesAreCutAtTheirFirstNul)
{
    MoBuilder b;
    // The lengths are given because of the NUL between singular and plural: 8 + 1 + 8 = 17 and 10
    // + 1 + 10 = 21. Only the singular counts, both as the key and as the translation.
    b.add(std::string("one file\0%d files", 17), std::string("eine Datei\0%d Dateien", 21))
        .add(std::string("menu\x04Open"), "Öffnen…")
        .add("dup", "first")
        .add("dup", "second");
    ASSERT_TRUE(addImage(b.build()));
    EXPECT_EQ(tr("one file"), "eine Datei");
    EXPECT_EQ(tr("menu\x04Open"), "Öffnen…");
    // The context in front of the \x04 is part of the key, so the bare id does not find that
    // entry.
    EXPECT_EQ(tr("Open"), "Open");
    EXPECT_EQ(tr("dup"), "second");
}

TEST_F(Catalogs, MsgfmtImagesTranslateAlikeInBothByteOrders)
{
    // Separate domains keep both images available at once, so that neither shadows the other.
    ASSERT_TRUE(ksTrAddMoData("little", "de", mo_sample_little, sizeof mo_sample_little));
    ASSERT_TRUE(ksTrAddMoData("big", "de", mo_sample_big, sizeof mo_sample_big));
    for (const char* id : {"Open", "Close", "menu\x04Open", "one file", "%d files", "missing"}) {
        SCOPED_TRACE(id);
        EXPECT_STREQ(ksTrD("big", id), ksTrD("little", id));
    }
    // The loop above would also pass if neither image translated anything; these checks rule that
    // out.
    EXPECT_STREQ(ksTrD("big", "Close"), "Schließen");
    EXPECT_STREQ(ksTrD("big", "menu\x04Open"), "Öffnen…");
    EXPECT_STREQ(ksTrD("big", "one file"), "eine Datei");
}

TEST_F(Catalogs, LanguageOffReturnsIds)
{
    ASSERT_TRUE(addImage(MoBuilder().add("Open", "Öffnen").build(), "de"));
    // An empty language is a decision to switch translation off. It differs from the undecided
    // state after a reset, which asks the environment.
    for (const char* off : {"C", "POSIX", "", "C.UTF-8"}) {
        SCOPED_TRACE(off);
        ksTrSetLanguage(off);
        EXPECT_EQ(ksTrGetLanguage(), "");
        EXPECT_EQ(tr("Open"), "Open");
    }
}

TEST_F(Catalogs, RegionFallsBackToTheBaseLanguage)
{
    ASSERT_TRUE(addImage(MoBuilder().add("Open", "Öffnen").add("Save", "Speichern").build(), "de"));
    // The regional catalog holds only "Save". The fallback works per id, so under de_AT "Open"
    // still comes from de.
    ASSERT_TRUE(addImage(MoBuilder().add("Save", "Sichern").build(), "de_AT"));
    ksTrSetLanguage("de_CH");
    EXPECT_EQ(tr("Open"), "Öffnen");
    ksTrSetLanguage("de-at.UTF-8");
    EXPECT_EQ(tr("Save"), "Sichern");
    EXPECT_EQ(tr("Open"), "Öffnen");
    // The fallback goes one way: the base language does not see the entries of de_AT.
    ksTrSetLanguage("de");
    EXPECT_EQ(tr("Save"), "Speichern");
    ksTrSetLanguage("fr_CH");
    EXPECT_EQ(tr("Open"), "Open");
}

TEST_F(Catalogs, LaterCatalogShadowsEarlierOne)
{
    ASSERT_TRUE(addImage(MoBuilder().add("OK", "OK").add("Open", "Öffnen").build()));
    ASSERT_TRUE(addImage(MoBuilder().add("OK", "Jawohl").build()));
    EXPECT_EQ(tr("OK"), "Jawohl");
    EXPECT_EQ(tr("Open"), "Öffnen");
}

TEST_F(Catalogs, ReloadedCatalogSharesItsStringsAndBecomesNewestAgain)
{
    const auto a = MoBuilder().add("OK", "Gut").add("Open", "Öffnen").build();
    const auto b = MoBuilder().add("OK", "Jawohl").build();
    ASSERT_TRUE(addImage(a));
    // Kept as a pointer, because the later comparison is about the address and not the text.
    const char* first = ksTrD(kDomain, "Open");
    ASSERT_TRUE(addImage(b));
    EXPECT_EQ(tr("OK"), "Jawohl");
    // Adding the same image again moves it back to the front, so its "OK" wins over the one from
    // b.
    ASSERT_TRUE(addImage(a));
    EXPECT_EQ(tr("OK"), "Gut");
    EXPECT_EQ(ksTrD(kDomain, "Open"), first);  // the same stored string, no copy
    ASSERT_TRUE(addImage(b));
    EXPECT_EQ(tr("OK"), "Jawohl");
    EXPECT_EQ(tr("Open"), "Öffnen");
}

TEST_F(Catalogs, SharedCatalogServesEachLanguageItWasAddedFor)
{
    const auto image = MoBuilder().add("Open", "Öffnen").build();
    ASSERT_TRUE(addImage(image, "de"));
    ASSERT_TRUE(addImage(image, "de_AT"));
    ksTrSetLanguage("de_AT");
    EXPECT_EQ(tr("Open"), "Öffnen");
    ksTrReset();
    ksTrSetLanguage("de");
    // The reset dropped the registrations, so the image has to be added again before it
    // translates.
    EXPECT_EQ(tr("Open"), "Open");
    ASSERT_TRUE(addImage(image, "de"));  // stored before the reset, registered anew
    EXPECT_EQ(tr("Open"), "Öffnen");
}

TEST_F(Catalogs, CheckingAnImageRegistersNothing)
{
    const auto image = MoBuilder().add("Open", "Öffnen").build();
    EXPECT_TRUE(ksTrCheckMoData(image.data(), image.size()));
    EXPECT_FALSE(ksTrCheckMoData(image.data(), 3));
    EXPECT_EQ(tr("Open"), "Open");
}

TEST_F(Catalogs, EmptyIdAndMissingArgumentsReturnTheIdItself)
{
    ASSERT_TRUE(addImage(MoBuilder().header(kUtf8Header).add("Open", "Öffnen").build()));
    // The catalog's header is stored under the empty id. Looking up "" must not return that header
    // text, so the comparison is by address.
    const char* empty = "";
    EXPECT_EQ(ksTrD(kDomain, empty), empty);
    EXPECT_EQ(ksTrD(kDomain, nullptr), nullptr);
    const char* open = "Open";
    EXPECT_EQ(ksTrD(nullptr, open), open);
    EXPECT_EQ(ksTrD("other", open), open);
}

TEST_F(Catalogs, DefaultDomain)
{
    ASSERT_TRUE(addImage(MoBuilder().add("Open", "Öffnen").build()));
    EXPECT_STREQ(ksTr("Open"), "Open");
    ksTrSetDefaultDomain(kDomain);
    EXPECT_STREQ(ksTr("Open"), "Öffnen");
}

TEST_F(Catalogs, ReturnedStringsOutliveReset)
{
    ASSERT_TRUE(addImage(MoBuilder().add("Open", "Öffnen").build()));
    // Callers may hold on to a returned string, so a reset must not free it although the catalog
    // no longer answers.
    const char* open = ksTrD(kDomain, "Open");
    ksTrReset();
    ksTrSetLanguage("de");
    EXPECT_EQ(tr("Open"), "Open");
    EXPECT_STREQ(open, "Öffnen");
}

TEST_F(Catalogs, MoFiles)
{
    TempDir dir;
    dir.write("good.mo", MoBuilder().add("Open", "Öffnen").build());
    dir.write("empty.mo", {});
    EXPECT_TRUE(ksTrAddMoFile(kDomain, "de", (dir.path() / "good.mo").string()));
    EXPECT_EQ(tr("Open"), "Öffnen");
    EXPECT_FALSE(ksTrAddMoFile(kDomain, "de", (dir.path() / "missing.mo").string()));
    EXPECT_FALSE(ksTrAddMoFile(kDomain, "de", (dir.path() / "empty.mo").string()));
    // On Linux a directory can often be opened like a file and fails only when read, so this is a
    // different case from the missing file.
    EXPECT_FALSE(ksTrAddMoFile(kDomain, "de", dir.path().string()));
}

TEST_F(Catalogs, LoadDirAddsBaseLanguageThenFullLanguage)
{
    TempDir dir;
    dir.write("pt/LC_MESSAGES/test.mo", MoBuilder().add("a", "pt-a").add("b", "pt-b").build());
    dir.write("pt_BR/LC_MESSAGES/test.mo", MoBuilder().add("a", "br-a").build());
    // A catalog of another domain in the same directory must not be picked up; otherwise "b" would
    // give "other-b" below.
    dir.write("pt_BR/LC_MESSAGES/other.mo", MoBuilder().add("b", "other-b").build());

    ksTrSetLanguage("pt_BR.UTF-8");
    EXPECT_TRUE(ksTrLoadDir(kDomain, dir.path().string()));
    EXPECT_EQ(tr("a"), "br-a");
    EXPECT_EQ(tr("b"), "pt-b");
    // No second load is needed: loading for pt_BR has registered the pt file under pt.
    ksTrSetLanguage("pt");
    EXPECT_EQ(tr("a"), "pt-a") << "registered under the base language";
}

TEST_F(Catalogs, LoadDirResults)
{
    TempDir dir;
    dir.write("pt_BR/LC_MESSAGES/test.mo", MoBuilder().add("a", "br-a").build());
    ksTrSetLanguage("pt_BR");
    // One file found is enough for success, even if the other language has none.
    EXPECT_TRUE(ksTrLoadDir(kDomain, dir.path().string())) << "full language alone";
    ksTrSetLanguage("pt");
    // For pt the pt_BR directory is not considered, as the search goes from a region to its base
    // and not the other way.
    EXPECT_FALSE(ksTrLoadDir(kDomain, dir.path().string())) << "base language missing";
    ksTrSetLanguage("C");
    EXPECT_FALSE(ksTrLoadDir(kDomain, dir.path().string())) << "translation off";
    ksTrSetLanguage("de");
    EXPECT_FALSE(ksTrLoadDir(kDomain, (dir.path() / "nowhere").string()));
}

TEST_F(Catalogs, LookupsFromSeveralThreadsWhileCatalogsAreAdded)
{
    ASSERT_TRUE(addImage(MoBuilder().add("keep", "kept").build()));
    const int kCatalogs = 200;
    // Filled before the threads start and only read from then on, so it needs no lock. It includes
    // "kept" because a reader may run before the first addition.
    std::set<std::string> valid = {"kept"};
    for (int i = 0; i < kCatalogs; ++i)
        valid.insert("v" + std::to_string(i));

    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            std::vector<const char*> seen;
            while (!done.load()) {
                const char* s = ksTrD(kDomain, "keep");
                if (!valid.count(s))
                    ++bad;
                // Limits the memory of a reader that spins for a long time.
                if (seen.size() < 10000)
                    seen.push_back(s);
                if (ksTrGetLanguage() != "de")
                    ++bad;
            }
            for (const char* s : seen) // still readable afterwards
                if (!valid.count(s))
                    ++bad;
        });
    }
    for (int i = 0; i < kCatalogs; ++i)
        addImage(MoBuilder().add("keep", "v" + std::to_string(i)).build());
    // The readers use local variables of this test by reference, so they must be stopped and
    // joined before it ends.
    done = true;
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(tr("keep"), "v" + std::to_string(kCatalogs - 1));
}
