/*
 * Checks the built-in German catalog twice: first as raw bytes in the layout of a gettext MO file,
 * then through GuiTr() as a program would use it. The expected pairs in kEntries serve both parts.
 * The chosen language and the loaded catalogs are shared by the whole process, so each GuiTr test
 * sets its own language or resets the state first. A catalog added by one test stays for those
 * after it, which is why the order at the end matters.
 */
#include "i18n/GuiTranslation.h"

#include "kestrim/catalog.h"
#include "tindral/GuiTranslationData.h"

#include "LocaleEnvironment.h"
#include "MoBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Builds the number from single bytes, lowest first, so the result does not depend on the host's
// byte order or on alignment: de 12 04 95 gives 0x950412de. Each byte is widened before the shift,
// as shifting a large top byte as an int could overflow.
uint32_t wordAt(uint32_t offset)
{
    return uint32_t(mo_de[offset]) | uint32_t(mo_de[offset + 1]) << 8 | uint32_t(mo_de[offset + 2]) << 16 |
           uint32_t(mo_de[offset + 3]) << 24;
}

// A table has eight bytes per string, first the length and then the offset from the start of the
// image. The length leaves out the closing NUL.
std::string stringAt(uint32_t table, uint32_t i)
{
    uint32_t length = wordAt(table + 8 * i);
    uint32_t offset = wordAt(table + 8 * i + 4);
    return std::string(reinterpret_cast<const char*>(mo_de) + offset, length);
}

// The position of a pair in kEntries counts: ImageLayout expects it one slot higher in the image,
// because slot 0 holds the header. A new pair has to go in at its sorted place.
struct Entry {
    const char* id;
    const char* german;
};

// In byte order of the ids, as the image stores them.
const Entry kEntries[] = {
    {"&Cancel", "&Abbrechen"},
    {"&No", "&Nein"},
    {"&Yes", "&Ja"},
    {"A file name cannot contain \"/\".",
     "Kein \"/\" im Dateinamen erlaubt."},
    {"A file name cannot contain control characters.", "Keine Steuerzeichen im Dateinamen erlaubt."},
    {"A name shown with \xEF\xBF\xBD is no text: this dialog cannot use it.",
     "Ein Name mit \xEF\xBF\xBD ist kein Text: dieser Dialog kann ihn nicht verwenden."},
    {"A part of the path is not a folder.", "Ein Teil des Pfades ist kein Ordner."},
    {"Alt", "Alt"},
    {"Backspace", "Rücktaste"},
    {"Cannot read directory:", "Verzeichnis kann nicht gelesen werden:"},
    {"Ctrl", "Strg"},
    {"Delete", "Entf"},
    {"Directory not found:", "Verzeichnis nicht gefunden:"},
    {"End", "Ende"},
    {"Escape", "Esc"},
    {"File not found.", "Datei nicht gefunden."},
    {"Hex:", "Hex:"},
    {"Home", "Pos1"},
    {"Insert", "Einfg"},
    {"No such file or folder.", "Datei oder Ordner nicht vorhanden."},
    {"OK", "OK"},
    {"Open", "Öffnen"},
    {"PageDown", "Bild ab"},
    {"PageUp", "Bild auf"},
    {"Permission denied.", "Zugriff verweigert."},
    {"Please enter a file name.", "Bitte einen Dateinamen eingeben."},
    {"Please select a file.", "Bitte eine Datei auswählen."},
    {"Return", "Eingabe"},
    {"Save", "Speichern"},
    {"Shift", "Umschalt"},
    {"Space", "Leertaste"},
    {"The file already exists. Click \"Save\" again to overwrite it.",
     "Datei existiert bereits - nochmal auf \"Speichern\" klicken zum Überschreiben."},
    {"The folder does not exist:", "Den Ordner gibt es nicht:"},
    {"The name is too long.", "Der Name ist zu lang."},
    {"This is a folder, not a file name.", "Das ist ein Ordner, kein Dateiname."},
    {"Too many symbolic links.", "Zu viele symbolische Verknüpfungen."},
};

// The translation of the empty id. It is compared as a whole, so field order and the last line
// feed count.
const char* const kHeader = "Project-Id-Version: tindral\n"
                            "Language: de\n"
                            "MIME-Version: 1.0\n"
                            "Content-Type: text/plain; charset=UTF-8\n"
                            "Content-Transfer-Encoding: 8bit\n";

} // namespace

// The header and every entry; the tables follow the 28-byte header, the
// hash table has msgfmt's size for that count.
constexpr uint32_t kCount = 1 + sizeof kEntries / sizeof kEntries[0];
// With 36 pairs kCount is 37, so this table starts at 28 + 8 * 37 = 324 and the hash table at 324
// + 296 = 620.
constexpr uint32_t kTrTable = 28 + 8 * kCount;
constexpr uint32_t kHashSize = 53;
// A fixed number that has to follow any change to the catalog's texts.
constexpr uint32_t kImageSize = 2308;

TEST(BuiltinCatalog, TableHoldsTheGermanImage)
{
    EXPECT_STREQ(gGuiEmbeddedCatalogs[0].lang, "de");
    EXPECT_EQ(gGuiEmbeddedCatalogs[0].data, mo_de);
    EXPECT_EQ(gGuiEmbeddedCatalogs[0].size, kImageSize);
    // The entry without a language ends the table; the loop in SystemLanguageDeAtGivesGerman stops
    // there.
    EXPECT_EQ(gGuiEmbeddedCatalogs[1].lang, nullptr);
    EXPECT_EQ(gGuiEmbeddedCatalogs[1].size, 0u);
}

TEST(BuiltinCatalog, ImageLayout)
{
    ASSERT_EQ(sizeof mo_de, kImageSize);
    EXPECT_EQ(wordAt(0), 0x950412deu) << "little-endian magic";
    EXPECT_EQ(wordAt(4), 0u) << "revision";
    // The loops below take their bounds from kCount, so a different count ends the test here.
    ASSERT_EQ(wordAt(8), kCount) << "entries";
    EXPECT_EQ(wordAt(12), 28u) << "id table";
    EXPECT_EQ(wordAt(16), kTrTable) << "translation table";
    EXPECT_EQ(wordAt(20), kHashSize) << "hash table size";
    EXPECT_EQ(wordAt(24), kTrTable + 8 * kCount) << "hash table";

    // Strings after the hash table, back to back, each followed by a NUL.
    uint32_t next = kTrTable + 8 * kCount + 4 * kHashSize;
    // next runs on through both tables, since all ids come first and the translations follow
    // directly. It starts at 620 + 4 * 53 = 832; the empty first id takes only its NUL, so the
    // second begins at 833.
    for (uint32_t table : {28u, kTrTable}) {
        for (uint32_t i = 0; i < kCount; ++i) {
            SCOPED_TRACE(testing::Message() << "table " << table << " entry " << i);
            EXPECT_EQ(wordAt(table + 8 * i + 4), next);
            next += wordAt(table + 8 * i) + 1;
            EXPECT_EQ(mo_de[next - 1], 0);
        }
    }
    EXPECT_LE(next, kImageSize);
    for (uint32_t i = next; i < kImageSize; ++i)
        EXPECT_EQ(mo_de[i], 0) << "padding at " << i;

    EXPECT_EQ(stringAt(28, 0), "");
    EXPECT_EQ(stringAt(kTrTable, 0), kHeader);
    for (uint32_t i = 0; i + 1 < kCount; ++i) {
        EXPECT_EQ(stringAt(28, i + 1), kEntries[i].id);
        EXPECT_EQ(stringAt(kTrTable, i + 1), kEntries[i].german);
    }
}

TEST(GuiTr, GermanForEveryEntry)
{
    GuiSetLanguage("de");
    for (const Entry& e : kEntries)
        EXPECT_STREQ(GuiTr(e.id), e.german);
    // An id without a translation comes back unchanged.
    EXPECT_STREQ(GuiTr("Not in the catalog"), "Not in the catalog");
}

TEST(GuiTr, SystemLanguageDeAtGivesGerman)
{
    LocaleEnvironment env;
    LocaleEnvironment::set("LANG", "de_AT.UTF-8");
    // Forget the decided language; put the built-in catalogs back.
    ksTrReset();
    // The reset dropped the built-in catalogs as well, so without this loop there would be no
    // German to find.
    for (const GuiEmbeddedCatalog* c = gGuiEmbeddedCatalogs; c->lang; ++c)
        ASSERT_TRUE(ksTrAddMoData("tindral", c->lang, c->data, c->size));
    EXPECT_STREQ(GuiTr("Open"), "Öffnen");
    // The language keeps its region although the text came from the "de" catalog.
    EXPECT_EQ(ksTrGetLanguage(), "de_AT");
}

TEST(GuiTr, OtherLanguagesGiveTheEnglishIds)
{
    for (const char* language : {"fr", "en", "C"}) {
        SCOPED_TRACE(language);
        GuiSetLanguage(language);
        const char* open = "Open";
        // Comparing two const char* compares addresses: GuiTr() has to return the very pointer it
        // was given, not a copy of the text.
        EXPECT_EQ(GuiTr(open), open);
    }
}

TEST(GuiTr, HexIsTheSameInGermanAndEnglish)
{
    GuiSetLanguage("de_AT");
    // Here the text comes from a German entry equal to its id, below from the id itself.
    EXPECT_STREQ(GuiTr("Hex:"), "Hex:");
    GuiSetLanguage("en");
    EXPECT_STREQ(GuiTr("Hex:"), "Hex:");
}

// Runs last: it shadows "OK" for the rest of the process.
TEST(GuiTr, ApplicationCatalogShadowsTheBuiltinOne)
{
    GuiSetLanguage("de");
    std::vector<unsigned char> image = MoBuilder().add("OK", "Okay").build();
    ASSERT_TRUE(ksTrAddMoData("tindral", "de", image.data(), image.size()));
    EXPECT_STREQ(GuiTr("OK"), "Okay");
    // The added image holds only "OK", so this text still has to come from the built-in catalog:
    // the new one is searched first but does not replace it.
    EXPECT_STREQ(GuiTr("&Cancel"), "&Abbrechen");
}
