/*
 * Browses folders and turns a typed or clicked name into a full path for the derived dialog to
 * judge. navigateTo reads a folder first and only then replaces mCurrentDir and, through
 * showEntries, mEntries and the visible rows, so that the three stay in step. A press on a file
 * fills the name field; a double click or OK runs onAccept, which joins the name to mCurrentDir
 * and goes on to GuiDialog only when validateAndAccept agrees. Members hold paths as UTF-8
 * strings, which become fs::path just for path and file-system work.
 */
#include "dialogs/GuiFileDialog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "core/GuiEngine.h"
#include "core/GuiStyle.h"
#include "dialogs/GuiFilePath.h"
#include "dialogs/GuiMessageBox.h"
#include "i18n/GuiTranslation.h"
#include "items/GuiComboBox.h"
#include "items/GuiListCtrl.h"
#include "text/GuiTextCtrl.h"
#include "text/GuiUtf8.h"

namespace fs = std::filesystem;

namespace {
const SDL_Color kComboBackground = GuiPalette::kControlBackground;
const SDL_Color kWarningColor = GuiPalette::kWarningText;
const int kWarningLineH = 18;
const size_t kWarningLineChars = 52;

// The canonical form of a folder in UTF-8; false (with the cause) when it
// cannot be made.
bool canonicalDir(const std::string& dir, std::string& out, std::error_code& ec)
{
    // fs::canonical resolves links and dot parts and needs the path to exist, so a missing folder
    // fails here. out is written only after success, which lets a caller pass the same string as
    // dir and out.
    const fs::path canonical = fs::canonical(GuiPathFromUtf8(dir), ec);
    if (ec)
        return false;
    out = GuiPathToUtf8(canonical);
    return true;
}

bool canonicalDir(const std::string& dir, std::string& out)
{
    std::error_code ec;
    return canonicalDir(dir, out, ec);
}

bool isMissing(const std::error_code& ec)
{
    return ec == std::errc::no_such_file_or_directory;
}

const char* const kReplacement = "\xEF\xBF\xBD";

bool isRootPath(const std::string& dir)
{
    // For "/" both sides are equal, for "/a" they are not. An empty string counts as a root too,
    // as both sides are then empty.
    const fs::path p = GuiPathFromUtf8(dir);
    return p == p.root_path();
}

// Bytes outside A to Z stay as they are, so multi-byte UTF-8 characters pass through unharmed,
// whatever the locale.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// ".." first, then byte order (capitals before lower case).
bool folderBefore(const GuiFileDialog::DirEntry& a, const GuiFileDialog::DirEntry& b)
{
    // Two ".." entries must compare as false, because std::sort requires a strict order.
    if (a.name == ".." || b.name == "..")
        return a.name == ".." && b.name != "..";
    return a.name < b.name;
}

bool byName(const GuiFileDialog::DirEntry& a, const GuiFileDialog::DirEntry& b) { return a.name < b.name; }

// Whether dir lies in root (or is it), compared by whole path components.
bool isInside(const std::string& dir, const std::string& root)
{
    // A shared prefix is not enough: "/home/ab2" starts with "/home/ab", but the next character is
    // "2" and not "/", so it lies outside. The root "/" already ends in the separator, so what
    // follows it needs no such check. root must not be empty, since its last character is read.
    if (dir.compare(0, root.size(), root) != 0)
        return false;
    return dir.size() == root.size() || root.back() == '/' || dir[root.size()] == '/';
}
} // namespace

GuiFileDialog::GuiFileDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                             const std::string& initialDir, const std::vector<std::string>& extensions,
                             const std::string& okCaption)
    : GuiDialog(aw, id, x, y, width, height, color), mCurrentDir(initialDir.empty() ? "." : initialDir),
      mExtensions(extensions)
{
    const int padding = 10, rowH = 22, buttonW = 100, buttonH = 25, gap = 8, driveComboW = 140;
    // On failure the text stays as given, and refreshDirectoryListing below tries to read it in
    // that form.
    canonicalDir(mCurrentDir, mCurrentDir);
    mDriveCombo = add(new GuiComboBox(nullptr, -1, padding, padding, driveComboW, rowH, kComboBackground,
                                      GuiPalette::kText, GuiDefaultFont, 150));
    const int pathX = padding + driveComboW + gap;
    mPathLabel = add(new GuiLabel(nullptr, -1, pathX, padding, width - pathX - padding, rowH, GuiPalette::kText,
                                  mCurrentDir, GuiDefaultFont, GUI_LABEL_ALIGN_LEFT | GUI_LABEL_TRUNCATE_START));
    // The rows are placed from the bottom up and the list takes what is left. At the default
    // height of 440 the name field starts at 375, the warnings at 375 - 36 - 4 = 335, and the list
    // runs from 40 to 331.
    const int bottomRowY = height - 35, filenameRowY = height - 65;
    const int listY = padding + rowH + gap;
    // The warning gets two full-width lines above the name field: the
    // overwrite question does not fit beside the buttons.
    int warningY = filenameRowY - 2 * kWarningLineH - 4;
    mListCtrl = add(new GuiListCtrl(nullptr, -1, padding, listY, width - 2 * padding, warningY - listY - 4,
                                    GuiPalette::kFieldBackground, GuiDefaultFont));
    mFilenameCtrl = add(new GuiTextCtrl(nullptr, -1, padding, filenameRowY, width - 2 * padding, rowH,
                                        GuiPalette::kFieldBackground, GuiDefaultFace, GUI_TEXTCTRL_NONE));
    // Loops over the addresses of the member pointers so that one body creates both labels; at the
    // default height they start at 335 and 353.
    for (GuiLabel** line : {&mWarningLabel, &mWarningLabel2}) {
        *line = add(new GuiLabel(nullptr, -1, padding, warningY, width - 2 * padding, kWarningLineH, kWarningColor,
                                 "", GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
        warningY += kWarningLineH;
    }
    mOkButton = add(new GuiButton(nullptr, GUI_ID_MODAL_OK, width - 218, bottomRowY, buttonW, buttonH,
                                  GuiPalette::kButtonFace, okCaption, GuiDefaultFont, 0));
    mCancelButton = add(new GuiButton(nullptr, GUI_ID_MODAL_CANCEL, width - 110, bottomRowY, buttonW, buttonH,
                                      GuiPalette::kButtonFace, GuiTr("&Cancel"), GuiDefaultFont, 0));
    mDriveCombo->setName("drive");
    mDriveCombo->setRepeatChoice(true);  // the root or home of a folder below it
    mPathLabel->setName("path");
    mListCtrl->setName("files");
    mFilenameCtrl->setName("filename");
    mWarningLabel->setName("warning");
    mWarningLabel2->setName("warning2");
    mOkButton->setName("ok");
    mCancelButton->setName("cancel");
    // These two write to the combo, the list and the labels, so they must come after all of those
    // exist. The combo is filled first because showing a listing also selects an entry in it.
    populateDriveCombo();
    refreshDirectoryListing();
}

std::string GuiFileDialog::getEntryName(int i) const
{
    return i >= 0 && i < getEntryCount() ? mEntries[size_t(i)].name : std::string();
}

bool GuiFileDialog::isEntryDir(int i) const { return i >= 0 && i < getEntryCount() && mEntries[size_t(i)].isDir; }

std::string GuiFileDialog::getFilenameText() const { return mFilenameCtrl->getText(); }

std::string GuiFileDialog::getWarningText() const { return mWarningText; }

// Broken at spaces over the two lines; whatever is left goes on the second.
void GuiFileDialog::setWarning(const std::string& text)
{
    // Kept apart from the labels, so getWarningText returns the text unbroken.
    mWarningText = text;
    const std::vector<std::string> lines = GuiMessageBoxLayout::wrapText(text, kWarningLineChars);
    std::string rest;
    // Three wrapped lines a, b and c give "a" above and "b c" below, so the second label can run
    // longer than kWarningLineChars.
    for (size_t i = 1; i < lines.size(); ++i)
        rest += (i > 1 ? " " : "") + lines[i];
    mWarningLabel->setValueText(lines.empty() ? std::string() : lines[0]);
    mWarningLabel2->setValueText(rest);
}

void GuiFileDialog::setPathWarning(const char* message, const std::string& path)
{
    // The message arrives untranslated, because GuiTr is applied to it here.
    setWarning(std::string(GuiTr(message)) + " " + path);
}

void GuiFileDialog::setPathWarning(const char* message, const std::string& path, const std::error_code& cause)
{
    setWarning(std::string(GuiTr(message)) + " " + path + "\n" + GuiFileErrorText(cause));
}

void GuiFileDialog::setFilenameText(const std::string& text)
{
    mFilenameCtrl->setText("");
    mFilenameCtrl->appendText(text);  // caret after the name
}

std::string GuiFileDialog::joinPath(const std::string& dir, const std::string& name)
{
    // An absolute name replaces dir: "/a" with "/b" gives "/b". An empty name leaves a trailing
    // separator, "/a/".
    return GuiPathToUtf8(GuiPathFromUtf8(dir) / GuiPathFromUtf8(name));
}

// ".." by name, so that a folder that cannot be searched can still be left.
std::string GuiFileDialog::pathOf(const std::string& name) const
{
    // Works on the text alone: "/a/b" gives "/a", and "/" stays "/".
    if (name == "..")
        return GuiPathToUtf8(GuiPathFromUtf8(mCurrentDir).parent_path());
    return joinPath(mCurrentDir, name);
}

// --- names and extensions ----------------------------------------------------

std::string GuiFileDialog::extensionOf(const std::string& name)
{
    // "a.tar.gz" gives ".gz", "a." gives "." and ".rc" gives itself. Pass a bare file name:
    // "/a.b/c" would give ".b/c".
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool GuiFileDialog::matchesExtension(const std::string& name, const std::vector<std::string>& extensions)
{
    // An empty list means no filter. Otherwise the list entries must carry their dot, as
    // extensionOf returns it.
    if (extensions.empty())
        return true;
    const std::string ext = extensionOf(name);
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const std::string& e) { return equalsIgnoringAsciiCase(ext, e); });
}

bool GuiFileDialog::isTypeableName(const std::string& name)
{
    return shownName(name) == name;
}

std::string GuiFileDialog::shownName(const std::string& name)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    std::string shown;
    size_t at = 0;
    while (at < name.size()) {
        GuiCodepoint cp = 0;
        // At least one byte is used up per round, so the loop ends whatever length the decoder
        // reports.
        const int n = std::max(1, read_utf8_char(bytes + at, name.size() - at, &cp));
        // A replacement character that was not written as one is a bad byte.
        const bool bad =
            cp < 0x20 || cp == 0x7F || (cp == GUI_REPLACEMENT_CHAR && name.compare(at, size_t(n), kReplacement) != 0);
        // The tab in "a\tb" is below 0x20, so the name comes out as "a", U+FFFD, "b". Any such
        // change makes the result differ from the name, which is how isTypeableName and
        // readDirectory detect it.
        shown += bad ? std::string(kReplacement) : name.substr(at, size_t(n));
        at += size_t(n);
    }
    return shown;
}

// --- listing -----------------------------------------------------------------

// Reads a folder into list order; false (with the cause) when it cannot be
// opened. An error while reading ends the listing with what was read so far.
// Names that are no text are listed as shown, but cannot be used.
bool GuiFileDialog::readDirectory(const std::string& dir, std::vector<DirEntry>& out, std::error_code& ec) const
{
    fs::directory_iterator it(GuiPathFromUtf8(dir), ec);
    if (ec)
        return false;
    std::vector<DirEntry> folders, files;
    if (!isRootPath(dir))
        folders.push_back({"..", true});
    // increment reports a failure through ec where ++ would throw, and ec is tested before the
    // iterator is used again.
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = GuiPathToUtf8(it->path().filename());
        // Names with a leading dot are left out of the list, but the name field still takes them.
        if (name.empty() || name[0] == '.')
            continue;
        const std::string shown = shownName(name);
        // A separate error code per entry: one whose type cannot be read is skipped, while setting
        // ec would end the whole loop.
        std::error_code typeError;
        const bool isDir = it->is_directory(typeError);
        if (typeError)
            continue;
        // Folders escape the extension filter, as they are needed for navigation. Files are
        // matched by their real name, not the shown one.
        if (isDir)
            folders.push_back({shown, true, shown == name});
        else if (matchesExtension(name, mExtensions))
            files.push_back({shown, false, shown == name});
    }
    // A partial listing counts as success, so a leftover read error must not reach the caller
    // together with true.
    ec.clear();
    std::sort(folders.begin(), folders.end(), folderBefore);
    std::sort(files.begin(), files.end(), byName);
    out = std::move(folders);
    out.insert(out.end(), files.begin(), files.end());
    return true;
}

void GuiFileDialog::showEntries(std::vector<DirEntry> entries)
{
    // An index from the old listing would point at an unrelated entry in the new one and could
    // turn a single press there into a double click.
    mLastClickIndex = -1;
    mEntries = std::move(entries);
    mListCtrl->clear();
    for (size_t i = 0; i < mEntries.size(); ++i) {
        const DirEntry& e = mEntries[i];
        // The row's index is also the index into mEntries, which onListPress relies on to find the
        // entry.
        mListCtrl->addItem(int(i), e.isDir ? "[" + e.name + "]" : e.name);
    }
    mPathLabel->setValueText(mCurrentDir);
    mPathLabel->setTooltip(mCurrentDir);
    // Clears the warning, so a caller with something to report must set it after this method, as
    // refreshDirectoryListing and leaveVanishedFolder do.
    setWarning("");
    selectDriveOf(mCurrentDir);
}

bool GuiFileDialog::refreshDirectoryListing()
{
    std::vector<DirEntry> entries;
    std::error_code ec;
    if (!readDirectory(mCurrentDir, entries, ec)) {
        showEntries({});
        mPathLabel->setValueText(mCurrentDir);
        setPathWarning("Cannot read directory:", mCurrentDir, ec);
        return false;
    }
    showEntries(std::move(entries));
    return true;
}

// A folder that cannot be read keeps the dialog where it was, so the list
// never empties under the user and the shown folder is the one names join to.
void GuiFileDialog::navigateTo(const std::string& dir)
{
    std::string canonical;
    std::error_code ec;
    if (!canonicalDir(dir, canonical, ec)) {
        // The target may have failed because the shown folder itself is gone. Moving up then sets
        // its own warning, which the messages below would overwrite.
        if (leaveVanishedFolder())
            return;
        if (isMissing(ec))
            setPathWarning("Directory not found:", dir);
        else
            setPathWarning("Cannot read directory:", dir, ec);
        return;
    }
    std::vector<DirEntry> entries;
    if (!readDirectory(canonical, entries, ec)) {
        setPathWarning("Cannot read directory:", canonical, ec);
        return;
    }
    mCurrentDir = canonical;
    mFilenameCtrl->setText("");
    showEntries(std::move(entries));
}

// A folder deleted while shown: the way out is the folder above it (at
// worst the root), since neither ".." nor a name can be read inside it.
bool GuiFileDialog::leaveVanishedFolder()
{
    std::error_code ec;
    fs::path gone = GuiPathFromUtf8(mCurrentDir);
    // Gone means not a directory now, with the cause being a missing path, a parent that is no
    // folder, or no error at all, as when a file has taken its place. Other errors, such as denied
    // permission, return false because the folder may still exist.
    if (fs::is_directory(gone, ec) || !(isMissing(ec) || ec == std::errc::not_a_directory || !ec))
        return false;
    // Copied because mCurrentDir is overwritten before the warning names the old folder.
    const std::string goneText = mCurrentDir;
    std::vector<DirEntry> entries;
    // For a vanished "/a/b/c" this tries "/a/b", "/a" and "/" in turn. The parent of the root is
    // the root again, so the check at the end of the body stops the loop there; a relative path
    // ends when nothing is left.
    for (fs::path above = gone.parent_path(); !above.empty(); above = above.parent_path()) {
        std::error_code readError;
        std::string canonical;
        if (canonicalDir(GuiPathToUtf8(above), canonical) && readDirectory(canonical, entries, readError)) {
            mCurrentDir = canonical;
            mFilenameCtrl->setText("");
            showEntries(std::move(entries));
            setWarning(std::string(GuiTr("The folder does not exist:")) + "\n" + goneText);
            return true;
        }
        if (above == above.root_path())
            break;
    }
    return false;
}

// --- roots -------------------------------------------------------------------

// The file-system root, and the home folder as a second place to start from.
void GuiFileDialog::populateDriveCombo()
{
    mDriveCombo->clear();
    mDriveCombo->addItem(0, "/");
    std::string home;
    const char* env = std::getenv("HOME");
    // The home folder is skipped when HOME is unset or cannot be resolved, and when it is the
    // root, which is already in the list.
    if (env && canonicalDir(env, home) && home != "/")
        mDriveCombo->addItem(1, home);
    selectDriveOf(mCurrentDir);
}

// Shows the entry the folder lies in, the most specific one.
void GuiFileDialog::selectDriveOf(const std::string& dir)
{
    int best = -1;
    size_t bestLength = 0;
    for (int i = 0; i < mDriveCombo->getItemCount(); ++i) {
        const std::string& root = mDriveCombo->mItems[size_t(i)].label;
        // With the entries "/" and "/home/ab", the folder "/home/ab/x" lies in both and the longer
        // one wins, while "/etc" matches just "/". best stays -1 when nothing matches, as for a
        // relative folder.
        if (isInside(dir, root) && (best < 0 || root.size() > bestLength)) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best != mDriveCombo->getSelectedIndex())
        mDriveCombo->setSelectedIndex(best, false);
}

// --- events ------------------------------------------------------------------

void GuiFileDialog::onCommand(GuiEvent& ge)
{
    if (ge.type != GE_Command || ge.cmd.cmd_id != GUI_CMD_COMBOBOX_CHANGED || ge.cmd.source != mDriveCombo)
        return;
    navigateTo(mDriveCombo->getSelectedLabel());
    // After a failed navigation the combo would still show the entry picked; this puts back the
    // one that mCurrentDir lies in.
    selectDriveOf(mCurrentDir);
}

void GuiFileDialog::handleEvent(GuiEvent& ge)
{
    // The base class goes first, because the check below reads mMouseCapture to learn whether the
    // list took this press.
    GuiDialog::handleEvent(ge);
    if (ge.type != GE_RawSDL || !ge.raw || ge.raw->type != SDL_MOUSEBUTTONDOWN)
        return;
    if (ge.raw->button.button == SDL_BUTTON_LEFT && mMouseCapture == mListCtrl && !mInputGrab)
        onListPress(ge.raw->button);
}

// Two presses on the same entry within SDL's double-click time open it.
void GuiFileDialog::onListPress(const SDL_MouseButtonEvent& press)
{
    const int index = mListCtrl->hitTestItemIndex(press.x, press.y);
    if (index < 0 || index >= getEntryCount()) {
        mLastClickIndex = -1;
        return;
    }
    // The click count alone does not tell rows apart, so two quick presses on neighbouring rows
    // must also fail the index test.
    const bool doubleClick = press.clicks > 1 && index == mLastClickIndex;
    // Stored before navigateTo, whose showEntries resets it to -1. Setting it afterwards would let
    // a third quick press open an entry of the new folder.
    mLastClickIndex = index;
    const DirEntry entry = mEntries[size_t(index)];  // navigation replaces mEntries
    // The dialog hands out UTF-8 paths: the real name would be lost.
    if (!entry.usable) {
        setWarning(GuiTr("A name shown with \xEF\xBF\xBD is no text: this dialog cannot use it."));
        return;
    }
    if (entry.isDir) {
        if (doubleClick)
            navigateTo(pathOf(entry.name));
        return;
    }
    // Must precede onAccept, which takes the name from the field.
    setFilenameText(entry.name);
    if (doubleClick)
        onAccept();
}

void GuiFileDialog::onAccept()
{
    std::string text = getFilenameText();
    // With ".txt" as the default, "notes" becomes "notes.txt" and "notes.md" stays. Only the last
    // component is examined, so the dot in "/a.b/notes" does not count as an extension.
    if (!text.empty() && !mDefaultExtension.empty() && extensionOf(GuiPathToUtf8(GuiPathFromUtf8(text).filename())).empty())
        text += mDefaultExtension;
    const bool absolute = !text.empty() && GuiPathFromUtf8(text).is_absolute();
    // A relative name depends on the shown folder. If that is gone, the dialog moves up and waits
    // for a new confirmation, so the name is not silently joined to another folder. An absolute
    // path needs no such check.
    if (!absolute && leaveVanishedFolder())
        return;
    const std::string fullPath = absolute ? text : pathOf(text);
    // A refusal leaves the dialog open. fullPath is not stored in mSelectedPath here, so that is
    // left to validateAndAccept.
    if (!validateAndAccept(fullPath))
        return;
    // Set before the modal state ends, because the closed callback reads it through wasAccepted.
    mAccepted = true;
    GuiDialog::onAccept();
}

void GuiFileDialog::onModalOpened()
{
    setFocus(mFilenameCtrl);
    if (mEngine)
        mEngine->getCaretManager().activate(mFilenameCtrl);
}

void GuiFileDialog::onCancel()
{
    mAccepted = false;
    GuiDialog::onCancel();
}
