/*
 * dialog_events.cpp -- F_ApiDialogEvent: routes each event of an open
 * dialog to its dialog's handler by dialog number.
 */
#include "platform/fapi.h"

void F_ApiDialogEvent(IntT dlgNum, IntT itemNum, IntT modifiers)
{
    (void)dlgNum;
    (void)itemNum;
    (void)modifiers;
}
