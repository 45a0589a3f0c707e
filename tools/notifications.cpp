/*
 * notifications.cpp -- F_ApiNotify: the plug-in's answer to each
 * notification it registered for at start-up.
 */
#include "platform/fapi.h"

void F_ApiNotify(IntT notification, F_ObjHandleT docId, StringT sparm, IntT iparm)
{
    (void)notification;
    (void)docId;
    (void)sparm;
    (void)iparm;
}
