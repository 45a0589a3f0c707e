/*
 * auto_populate.h -- value variables ("<$year>", "<$doc_filename_only>",
 * "<$var[name]>" ...) in attribute settings, their expansion, the
 * templates offered in value prompts, filling an element's attributes
 * from its active settings, and counting its required attributes.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_AUTO_POPULATE_H
#define AR_AUTO_POPULATE_H

#include "platform/fapi.h"

/* Set once the missing-book message was shown; it is shown at most once
 * per FrameMaker session. */
extern IntT ar_BookWarningShown;

#define ar_BOOK_WARNING                                                                            \
    "The Tarnhollow Arbolet plugin attempted to set an attribute that involved a book parameter, " \
    "but was unable to find an open book for the current document. If the particular book you "   \
    "intend to reference is not open, book-related attribute settings will not work.\n\n"          \
    "This is a one-time message. It will not appear again this session."

/* Each "<$var[...]>" token is looked up this many times at most, so that
 * variables whose texts name themselves or each other end; what is left
 * then stays unexpanded. */
#define ar_VAR_ROUNDS_MAX 100
/* A round that would make the text longer than this is not made, so that
 * variables whose texts name themselves more than once (doubling the text
 * each round) end within the library's search limit; that token and the
 * ones after it stay unexpanded. */
#define ar_VAR_EXPANDED_MAX 10000
/* The text for a variable that cannot be had is cut to fit this buffer. */
#define ar_VAR_MISSING_SIZE 128
#define ar_VAR_MISSING_FORMAT "(can't get variable: %s)"

#define ar_VARIABLE_TEMPLATE_COUNT 17

/* out receives a new string: text with its value variables expanded
 * (date and time from the local clock, each token read anew; the
 * document's and its book's paths; the document's variables). Document
 * and book tokens stay as they are without a document or a book. With
 * bookMessage 1 a missing book is reported once per session. The element
 * is not used. Always 1; out's old string is not released. */
IntT ar_ExpandValueVariables(F_ObjHandleT doc, F_ObjHandleT element, ConStringT text, StringT *out,
                             IntT bookMessage);
/* New string: the first "<$" word "[" ... "]>" token of the text (word
 * matched exactly with caseFlag 1, ignoring case with 0); "" when there
 * is none or it is not closed. */
StringT ar_FindVariableToken(ConStringT text, ConStringT word, IntT caseFlag);
/* New string: the text between the token's first "[" and its last two
 * characters ("" when there is no room for one). */
StringT ar_GetVariableName(ConStringT token);
/* The list (released first) becomes the 17 templates, in their order. */
void ar_ListVariableTemplates(F_StringsT *list);
/* Gives each attribute of the element that has an active setting with
 * values the setting's expanded values: always with overwrite 1, only
 * when it has none with 0. When a value was filled in, the whole list is
 * written back with one F_ApiSetAttributes; otherwise nothing is written
 * and the document stays unchanged. */
void ar_AutoPopulateAttributes(F_ObjHandleT doc, F_ObjHandleT element, IntT overwrite);
/* Number of attribute definitions of the element's definition that are
 * required; -1 for doc or element 0; 0 for an untagged element. */
IntT ar_CountRequiredAttributes(F_ObjHandleT doc, F_ObjHandleT element);

#endif
