// The API's error number, defined among the entry points.
extern "C" {
int FA_errno = 0;
}
