/*
 * dialog_translation.h -- an open dialog's texts in the current language:
 * translating them through a label table either way, collecting them for
 * a language file, and taking the "~" marks out of labels.
 *
 * Layer: Common/ui. Calls: platform, Common/text, Common/system, Common/ui.
 *
 * Texts are read and written as the dialog holds them; a translation is
 * only ever set as an item's text, never used as a format. While the
 * translation layer is off (as the plug-in leaves it) hv_TranslateDialog
 * and hv_DlgCollectTexts do nothing; hv_DlgStripTildes always works.
 */
#ifndef HV_DIALOG_TRANSLATION_H
#define HV_DIALOG_TRANSLATION_H

#include "platform/fapi.h"

/* Translates the dialog's texts through the table: forward (English to
 * the current language; the table loaded when not cached or with reload)
 * or with reverse back to English (only once the table has been applied).
 * With title the English title given, translated, becomes the dialog's
 * title; lists, pop-ups and text boxes are done when asked; labels of
 * buttons, check boxes, radio buttons, three-state boxes and static labels
 * always, looked up without their "&". Texts compare ignoring case; a
 * text without a translation stays. Returns how many texts changed. */
IntT hv_TranslateDialog(F_ObjHandleT dlg, ConStringT title, ConStringT table, IntT reload, IntT reverse,
                        IntT titleFlag, IntT lists, IntT popUps, IntT textBoxes);
/* Removes every "~" from the labels of check boxes, radio buttons,
 * three-state boxes and static labels, untranslated. */
void hv_DlgStripTildes(F_ObjHandleT dlg);
/* Appends to out every distinct non-empty text the dialog shows: its
 * title (with titleFlag), list entries (with lists), pop-up choices
 * without the blank leading one (with popUps), text-box texts (with
 * textBoxes), and the labels of buttons, check boxes, radio buttons,
 * three-state boxes and static labels; with strip every "&" removed. */
void hv_DlgCollectTexts(F_StringsT *out, F_ObjHandleT dlg, IntT titleFlag, IntT lists, IntT popUps,
                        IntT textBoxes, IntT strip);

#endif
