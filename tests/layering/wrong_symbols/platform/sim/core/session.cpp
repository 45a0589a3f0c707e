// The session setting the error number the API's folder defines.
extern "C" {
extern int FA_errno;
}

namespace fmsim {
void fail(int code)
{
    FA_errno = code;
}
} // namespace fmsim
