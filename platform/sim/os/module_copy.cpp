// module_copy.cpp -- making and removing a session's private copy of the
// plug-in module (see module_copy.h).
#include "platform/sim/os/module_copy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace fmsim {

namespace {

std::string failure(const std::string &what)
{
    return what + ": " + std::strerror(errno);
}

// Writes all bytes to a file that must not exist yet (and is no link).
void writeNew(const std::string &path, const std::string &bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0)
        throw std::runtime_error(failure("cannot make the module copy " + path));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            std::string why = failure("cannot write the module copy " + path);
            ::close(fd);
            throw std::runtime_error(why);
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0)
        throw std::runtime_error(failure("cannot write the module copy " + path));
}

} // namespace

ModuleCopy::ModuleCopy(const std::string &modulePath)
{
    std::ifstream in(modulePath, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the module " + modulePath);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("cannot read the module " + modulePath);

    // mkdtemp makes the folder itself (mode 0700) under a name no one can
    // guess, and fails rather than take one that exists.
    std::string tmpl = (fs::temp_directory_path() / "fmsim-modules-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error(failure("cannot make a folder for the module copy"));
    folder_ = tmpl;
    std::string file = (fs::path(folder_) / ("module" + fs::path(modulePath).extension().string())).string();
    try {
        writeNew(file, bytes);
    } catch (...) {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        throw;
    }
    file_ = file;
}

ModuleCopy::~ModuleCopy()
{
    std::error_code ec;
    fs::remove(file_, ec);
    fs::remove(folder_, ec);
}

} // namespace fmsim
