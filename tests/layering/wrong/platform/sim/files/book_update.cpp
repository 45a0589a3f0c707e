// The file layer reaching the API entry points and the driver by the
// other include forms.
#include "platform/sim/files/book_update.h"
#include "../api/doc_args.h"
#include <platform/sim/user/driver.h>
#include "../model/books.h"
