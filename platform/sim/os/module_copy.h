// module_copy.h -- the private copy of the plug-in module that a session
// loads: in a folder of its own that no one else can have planted or can
// write to, kept while the session lives and removed with it.
#pragma once

#include <string>

namespace fmsim {

class ModuleCopy {
public:
    // Copies the module into a new folder made with an unpredictable name
    // under the temporary folder, readable by this user only. Throws
    // std::runtime_error when the folder or the copy cannot be made (a
    // name already taken is refused, never reused or followed).
    explicit ModuleCopy(const std::string &modulePath);
    // Removes the copy and its folder. The module stays mapped: only the
    // file goes.
    ~ModuleCopy();
    ModuleCopy(const ModuleCopy &) = delete;
    ModuleCopy &operator=(const ModuleCopy &) = delete;

    // The copy's path. It stays on disk while the copy lives, so that
    // sanitizer traces through the module find its symbols.
    const std::string &path() const { return file_; }

private:
    std::string folder_;
    std::string file_;
};

} // namespace fmsim
