/*
 * error_report.h -- the syntax-error report: a structured document made
 * from the template beside the plug-in, into which every reported syntax
 * error appends its expression in pieces, caret lines and message.
 *
 * Layer: xpath. Calls: platform, Common.
 */
#ifndef XPATH_ERROR_REPORT_H
#define XPATH_ERROR_REPORT_H

#include "platform/fapi.h"

/* Bytes after which a piece of the expression is closed. */
#define XPATH_REPORT_PIECE_BYTES 60

/* The open report document, hidden and untitled ones included, found by
 * its title (the report path, case ignored); 0 when none is open. */
F_ObjHandleT xpath_FindErrorReport(void);

/* The open report document (found by its title, the report path), else
 * a new untitled copy of the template; 0 after the "XPATH_GEN_ERR_3"
 * alert when the template cannot be opened. Never saved here. */
F_ObjHandleT xpath_OpenErrorReport(void);

/* Appends one entry for the error (position: byte offset, -1 for none)
 * to the report, or alerts when there is no usable report. */
void xpath_ReportSyntaxError(ConStringT expression, IntT position, IntT code);

#endif
