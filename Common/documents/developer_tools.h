/*
 * developer_tools.h -- tools for the plug-in's developers: a report of
 * the commands FrameMaker holds, the "Call Client..." tool and a plain
 * client call, an integer expression evaluator, and scripted tests of
 * two companion plug-ins' client-call interfaces.
 *
 * Layer: Common/documents. Calls: platform, every Common layer; XPath
 * parameters through hv_ParamLookup.
 */
#ifndef HV_DEVELOPER_TOOLS_H
#define HV_DEVELOPER_TOOLS_H

#include "platform/fapi.h"

/* Looks up an XPath parameter's value by name (without "$"), a new string
 * the caller releases; installed by the plug-in at start-up, as the
 * parameters live in the XPath engine above this layer. NULL: none, and
 * every "$" token reads 0. */
typedef StringT (*hv_ParamLookupT)(ConStringT name);
extern hv_ParamLookupT hv_ParamLookup;

/* Brings the active document to the front and lists FrameMaker's session
 * list of commands in it, after its main flow's first "Body" paragraph,
 * one "Body" paragraph "%d:  %s" (the command's number and label) for
 * each command with a number of 0 or more. Nothing without an active
 * document or a "Body" paragraph in its main flow. */
void hv_ReportSessionObjects(void);

/* The "Call Client..." tool: asks for the client and the message (the
 * defaults offered first), sends the message once and, with showResult,
 * shows the answer. With remember the answers become the module's new
 * defaults (hv_CallClientName, hv_CallClientMessage; copies). 1 when the
 * call was made, 0 when a prompt was cancelled. */
IntT hv_CallClientPrompt(ConStringT defaultClient, ConStringT defaultMessage, IntT showResult, IntT remember);

/* F_ApiCallClient of the message to the client, made once: its answer,
 * or with requireOne 1, 0 for any answer but 1. */
IntT hv_CallClient(ConStringT client, ConStringT message, IntT requireOne);

/* The value of a blank-separated integer expression read strictly left
 * to right: "+", "-", "*" and "/" set the operator pending for every
 * following number (so "2 * 3 4" is 24); anything else reads as a decimal
 * integer (an optional sign and the leading digits, 0 without digits).
 * With variables 1 a token "$name" reads as that XPath parameter. A
 * division by 0 makes the value 0; so does a number or a step that
 * leaves the 32-bit range (refused rather than wrapped). */
IntT hv_EvalIntExpression(ConStringT expression, IntT variables);

/* 1 for 0, else 0. */
IntT hv_LogicalNot(IntT flag);

/* The scripted tests of the client-call interfaces of the companion
 * plug-ins "KDLX" and "KDLB" (the same script for both), run on the
 * active document with a notice before each step. */
void hv_TestKdlxClientCalls(void);
void hv_TestKdlbClientCalls(void);

/* The printf test's template: a setting of the developer's, owned by the
 * module (copied in with hv_StrAssign); NULL or empty means the file
 * hv_PRINTF_TEMPLATE_NAME in the plug-in's folder. */
#define hv_PRINTF_TEMPLATE_NAME "printf_template.fm"
extern StringT hv_PrintfTemplatePath;
/* New string: the printf test's template path as the setting gives it. */
StringT hv_PrintfTemplateGetPath(void);
/* Opens the printf template (the usual visible open) and inserts a
 * paragraph of the format holding the text after the last paragraph of
 * its main flow's last text frame. 1 when inserted; else a notice says
 * why (the template does not open, or has no such paragraph) and 0. The
 * template is left open, unsaved. */
IntT hv_DevPrintfTest(ConStringT text, ConStringT pgfFmt);

#endif
