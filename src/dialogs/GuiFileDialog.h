#pragma once
// Common part of the open and save dialogs: a root selector, the current
// folder, a list of its folders and matching files, a file-name field, a
// warning line, and OK and Cancel. Every path is a UTF-8 string; the
// derived dialog decides what an acceptable name is.
#include <string>
#include <system_error>
#include <vector>

#include "dialogs/GuiDialog.h"

class GuiButton;
class GuiComboBox;
class GuiLabel;
class GuiListCtrl;
class GuiTextCtrl;

class GuiFileDialog : public GuiDialog {
public:
    static constexpr int kDefaultWidth = 560;
    static constexpr int kDefaultHeight = 440;

    struct DirEntry {
        std::string name;  // as shown: bad bytes and control characters as U+FFFD
        bool isDir;
        bool usable = true;  // false when the shown name is not the real one
    };

    GuiFileDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                  const std::string& initialDir, const std::vector<std::string>& extensions,
                  const std::string& okCaption);

    const char* className() const override { return "GuiFileDialog"; }
    void handleEvent(GuiEvent& ge) override;
    void onAccept() override;
    void onCancel() override;
    void onCommand(GuiEvent& ge) override;
    virtual bool validateAndAccept(const std::string& fullPath) = 0;
    // The name field takes the keyboard: a typed name goes there at once.
    void onModalOpened() override;
    // ".txt": appended to a typed name that has no extension ("" for none).
    void setDefaultExtension(const std::string& extension) { mDefaultExtension = extension; }

    bool wasAccepted() const { return mAccepted; }
    const std::string& getSelectedPath() const { return mSelectedPath; }
    const std::string& getCurrentDir() const { return mCurrentDir; }
    int getEntryCount() const { return static_cast<int>(mEntries.size()); }
    std::string getEntryName(int i) const;
    bool isEntryDir(int i) const;
    GuiListCtrl* getListCtrl() const { return mListCtrl; }
    GuiComboBox* getDriveCombo() const { return mDriveCombo; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }
    std::string getFilenameText() const;
    std::string getWarningText() const;

    // The extension of a name from its last dot on ("" without one), and
    // whether it is one of the list, ignoring ASCII case.
    static std::string extensionOf(const std::string& name);
    static bool matchesExtension(const std::string& name, const std::vector<std::string>& extensions);
    // A name a user could type back: valid UTF-8 without control characters.
    static bool isTypeableName(const std::string& name);
    // The name with every bad byte and control character as U+FFFD.
    static std::string shownName(const std::string& name);

protected:
    std::string mCurrentDir;
    std::vector<std::string> mExtensions;
    std::vector<DirEntry> mEntries;
    GuiComboBox* mDriveCombo = nullptr;
    GuiLabel* mPathLabel = nullptr;
    GuiListCtrl* mListCtrl = nullptr;
    GuiTextCtrl* mFilenameCtrl = nullptr;
    GuiLabel* mWarningLabel = nullptr;
    GuiLabel* mWarningLabel2 = nullptr;
    std::string mWarningText;
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;
    bool mAccepted = false;
    std::string mDefaultExtension;
    std::string mSelectedPath;
    int mLastClickIndex = -1;

    bool refreshDirectoryListing();
    void navigateTo(const std::string& dir);
    static std::string joinPath(const std::string& dir, const std::string& name);
    // A name typed or chosen in the current folder as a full path.
    std::string pathOf(const std::string& name) const;
    void setWarning(const std::string& text);
    // A translated message followed by the path it is about.
    void setPathWarning(const char* message, const std::string& path);
    // The same with the cause of the failure on the next line.
    void setPathWarning(const char* message, const std::string& path, const std::error_code& cause);
    // When the shown folder is gone, lists the nearest folder above it that
    // can be read and says so; true when it moved.
    bool leaveVanishedFolder();
    void populateDriveCombo();
    void setFilenameText(const std::string& text);

private:
    bool readDirectory(const std::string& dir, std::vector<DirEntry>& out, std::error_code& error) const;
    void showEntries(std::vector<DirEntry> entries);
    void selectDriveOf(const std::string& dir);
    void onListPress(const SDL_MouseButtonEvent& press);
};
