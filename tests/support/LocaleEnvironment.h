#pragma once
// Clears the locale environment variables that decide the system language
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and restores them on destruction.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

class LocaleEnvironment {
public:
    static constexpr const char* kNames[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    LocaleEnvironment()
    {
        for (const char* name : kNames) {
            const char* v = getenv(name);
            mSaved.emplace_back(v != nullptr, v ? v : "");
            unsetenv(name);
        }
    }
    ~LocaleEnvironment()
    {
        for (size_t i = 0; i < mSaved.size(); ++i) {
            if (mSaved[i].first)
                setenv(kNames[i], mSaved[i].second.c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    // Sets name to value, or unsets it for a null value.
    static void set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<bool, std::string>> mSaved;
};
