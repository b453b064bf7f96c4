#pragma once
// Folder trees for file tests, made fresh under the temporary folder.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/GuiFilePath.h"

// A folder tree of its own under the system's temporary folder, removed
// again (locked folders unlocked first) when the test ends.
class TempTree {
public:
    TempTree()
    {
        std::string pattern = GuiPathToUtf8(std::filesystem::temp_directory_path() / "tindral-files-XXXXXX");
        if (mkdtemp(pattern.data()))
            mRoot = std::filesystem::canonical(GuiPathFromUtf8(pattern));
    }
    ~TempTree()
    {
        std::error_code ec;
        for (const std::filesystem::path& p : mLocked)
            std::filesystem::permissions(p, std::filesystem::perms::owner_all, ec);
        if (!mRoot.empty())
            std::filesystem::remove_all(mRoot, ec);
    }
    std::string root() const { return GuiPathToUtf8(mRoot); }
    std::string path(const std::string& rel) const { return GuiPathToUtf8(mRoot / GuiPathFromUtf8(rel)); }
    void file(const std::string& rel) const { std::ofstream(GuiPathFromUtf8(path(rel))) << "x"; }
    void dir(const std::string& rel) const { std::filesystem::create_directories(GuiPathFromUtf8(path(rel))); }
    void lock(const std::string& rel)
    {
        mLocked.push_back(GuiPathFromUtf8(path(rel)));
        std::filesystem::permissions(mLocked.back(), std::filesystem::perms::none);
    }

private:
    std::filesystem::path mRoot;
    std::vector<std::filesystem::path> mLocked;
};
