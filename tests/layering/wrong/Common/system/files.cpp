// The module calling POSIX directly instead of through platform/.
#include <string.h>
#include <unistd.h>
#include <sys/stat.h>
