/*
 * messages.h -- the plug-in's own notices and yes/no questions.
 *
 * Layer: tools. Calls: platform, Common.
 * Each puts the header "-- HV Arbolet Message --" and an empty line in
 * front of the text; callers keep ownership of what they pass.
 */
#ifndef AR_MESSAGES_H
#define AR_MESSAGES_H

#include "platform/fapi.h"

#define ar_MESSAGE_HEADER "-- HV Arbolet Message --\n\n"
#define ar_MESSAGE_CAP 4000
#define ar_MESSAGE_TRUNCATED "<-- WARNING! Message truncated due to length."
/* What a command says when one of its dialogs cannot be opened. */
#define ar_NO_DIALOG_MESSAGE "A critical error occurred opening the dialog box. Please contact Tarnhollow."

/* The notices of the dialogs that work on the settings document: it
 * could not be opened, or the dialog's resource could not. */
#define ar_MSG_SETTINGS_DOC_ERROR                                                                 \
    "An error has occurred while accessing your settings document. This command will need to " \
    "abort. Please contact Tarnhollow."
#define ar_MSG_DIALOG_ERROR "A critical error occurred opening the dialog box. Please contact Tarnhollow."

/* A notice with one button. */
void ar_ShowMessage(ConStringT text);
/* A yes/no question: 1 for Yes, 0 for anything else. */
IntT ar_AskYesNo(ConStringT question);
/* A notice of the header and five texts, formatted bounded into 2,048
 * bytes; returns the alert's result. */
IntT ar_ShowMessageParts(ConStringT t1, ConStringT t2, ConStringT t3, ConStringT t4, ConStringT t5);

#endif
