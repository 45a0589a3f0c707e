/*
 * command_dispatch.cpp -- F_ApiCommand: runs the command FrameMaker
 * reports chosen, by its number. A number without a handler does nothing.
 */
#include "platform/fapi.h"

void F_ApiCommand(IntT command)
{
    (void)command;
}
