#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace quorvane::testing {

namespace {

// A fresh folder "<name>-XXXXXX" in `parent`, created exclusively.
fs::path MakeFreshFolder(const fs::path& parent, const std::string& name) {
#ifdef _WIN32
    // No mkdtemp here: a random name, created exclusively, is tried until one is free.
    std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = parent / (name + "-" + std::to_string(random() % 1000000));
        if (fs::create_directory(candidate)) return candidate;
    }
    throw std::runtime_error("cannot create a folder in " + parent.string());
#else
    std::string pattern = (parent / (name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    return pattern;
#endif
}

struct ProcessFolderHolder {
    ProcessFolderHolder() : path(MakeFreshFolder(fs::temp_directory_path(), "quorvane-tests")) {
        // Passable for all, as the shared temporary folder is: a check that runs as another
        // user (unprivileged.h) must reach its test's folder.
        using fs::perms;
        fs::permissions(path, perms::owner_all | perms::group_exec | perms::others_exec);
    }
    ~ProcessFolderHolder() {
        std::error_code ec;
        fs::remove(path, ec);  // only when empty: a failed test's folder stays
    }
    fs::path path;
};

// The folder of this test process: in the system's temporary folder, removed at exit unless
// a failed test left its folder in it.
const fs::path& ProcessFolder() {
    static const ProcessFolderHolder folder;
    return folder.path;
}

}  // namespace

TestFolder::TestFolder(std::string_view label) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    if (!label.empty()) name += "-" + std::string(label);
    for (char& c : name) {
        if (c == '/' || c == '\\') c = '_';
    }
    path_ = MakeFreshFolder(ProcessFolder(), name);
}

TestFolder::~TestFolder() {
    if (::testing::Test::HasFailure()) {
        std::fprintf(stderr, "test folder kept: %s\n", path_.string().c_str());
        return;
    }
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace quorvane::testing
