#pragma once
// A path in the temporary folder that no other test process uses: CTest runs
// each test in a process of its own, many at once, so fixed names would race.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

inline std::string uniqueTempPath(const std::string& name)
{
    return ::testing::TempDir() + "tindral_" + std::to_string(getpid()) + "_" + name;
}
