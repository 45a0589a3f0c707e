/*
 * startup.h -- the plug-in's start-up and the values it owns.
 *
 * Layer: tools. Calls: platform, Common, xpath, tools.
 */
#ifndef AR_STARTUP_H
#define AR_STARTUP_H

#include "platform/fapi.h"

/* The plug-in's version, heap copies kept for the session. */
extern StringT ar_VersionMajor;     /* "2" */
extern StringT ar_VersionMinor;     /* "40" */
/* FrameMaker's major version, read once at start-up (session property 43). */
extern IntT ar_FmMajorVersion;
/* The FrameMaker major version this build is made for: FrameMaker 2019. */
#define ar_BUILT_FOR_FM_VERSION 15
extern const IntT ar_BuiltForFmVersion;

/* The notifications start-up registers, in registration order. */
extern const IntT ar_StartupNotifications[];
extern const IntT ar_StartupNotificationCount;

/* Gives every module-wide value its default. */
void ar_InitGlobals(void);

#endif
