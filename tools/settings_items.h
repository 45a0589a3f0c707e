/*
 * settings_items.h -- the items of a settings dialog that FrameMaker
 * refused to fill: told to the user, and left out of what OK stores
 * unless the user changes them.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * A dialog that shows settings fills each setting's items between
 * hv_ApiErrnoClear and ar_SettingItemsShown; a write FrameMaker refuses
 * leaves the item showing something else (a box off, an empty text), and
 * OK would store that as a changed setting. Such a setting is noted with
 * how its items look after the fill; ar_SettingItemsTell names the noted
 * settings once, and ar_SettingItemsKept tells OK which ones the user
 * left alone, so that they stay as they are stored. One dialog at a time.
 */
#ifndef AR_SETTINGS_ITEMS_H
#define AR_SETTINGS_ITEMS_H

#include "platform/fapi.h"

/* Starts a fill of the dialog: the notes of an earlier one are dropped. */
void ar_SettingItemsBegin(F_ObjHandleT dlg);
/* After the items first to last of the setting key were written, FA_errno
 * cleared before (kept: what hv_ApiErrnoClear gave). When a write was
 * refused, the setting is noted under the label of labelItem. */
void ar_SettingItemsShown(ConStringT key, IntT labelItem, IntT first, IntT last, IntT kept);
/* After the fill: one message naming every setting noted; none when all
 * were shown. */
void ar_SettingItemsTell(void);
/* 1 when the setting was noted and its items still look as they did
 * after the fill: OK leaves it as it is stored. */
IntT ar_SettingItemsKept(ConStringT key);
/* Drops the notes (the dialog has closed). */
void ar_SettingItemsEnd(void);

#endif
