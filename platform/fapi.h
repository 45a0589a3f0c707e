/*
 * fapi.h -- everything the plug-in may call of FrameMaker, its utility
 * layer and the Windows runtime. The plug-in includes only this.
 */
#ifndef FAPI_H
#define FAPI_H

#include "platform/fapi_types.h"
#include "platform/fapi_core.h"
#include "platform/fapi_strings.h"
#include "platform/fapi_notes.h"
#include "platform/fapi_props.h"
#include "platform/fapi_client.h"
#include "platform/fapi_elements.h"
#include "platform/fapi_anchors.h"
#include "platform/fapi_formats.h"
#include "platform/fapi_dialogs.h"
#include "platform/fapi_menus.h"
#include "platform/fapi_graphics.h"
#include "platform/fapi_elemdefs.h"
#include "platform/fapi_files.h"
#include "platform/fapi_runtime.h"
#include "platform/fapi_runtime_math.h"
#include "platform/fapi_windows.h"
#include "platform/fapi_opensave.h"
#include "platform/fapi_books.h"
#include "platform/fapi_find.h"

#endif
