/*
 * messages.cpp -- the plug-in's message boxes (see messages.h).
 */
#include "tools/messages.h"

#include "Common/text/strings.h"

/* Header plus text, capped at 4,000 bytes. The cut falls on the last
 * whole UTF-8 character at or below the cap, so FrameMaker is never
 * handed a broken character; the truncation mark follows directly. */
static StringT build_message(ConStringT text)
{
    StringT msg = hv_StrCopy(ar_MESSAGE_HEADER);
    hv_StrAppend(&msg, text);
    if ((IntT)F_StrLen(msg) > ar_MESSAGE_CAP) {
        hv_StrTruncate(&msg, hv_StrUTF8FitBytes(msg, ar_MESSAGE_CAP), -1);
        hv_StrAppend(&msg, ar_MESSAGE_TRUNCATED);
    }
    return msg;
}

void ar_ShowMessage(ConStringT text)
{
    StringT msg = build_message(text);
    F_ApiAlert(msg, FF_ALERT_CONTINUE_WARN);
    hv_StrFree(&msg);
}

IntT ar_AskYesNo(ConStringT question)
{
    StringT msg = build_message(question);
    IntT answer = F_ApiAlert(msg, FF_ALERT_YES_DEFAULT);
    hv_StrFree(&msg);
    return answer == 0 ? 1 : 0;
}

IntT ar_ShowMessageParts(ConStringT t1, ConStringT t2, ConStringT t3, ConStringT t4, ConStringT t5)
{
    char buf[2048];
    ConStringT p[5] = {t1, t2, t3, t4, t5};
    for (int i = 0; i < 5; ++i)
        if (!p[i])
            p[i] = "";
    F_Sprintf(buf, sizeof buf, ar_MESSAGE_HEADER "%s%s%s%s%s", p[0], p[1], p[2], p[3], p[4]);
    buf[hv_StrUTF8FitBytes(buf, (IntT)sizeof buf - 1)] = '\0';
    return F_ApiAlert(buf, FF_ALERT_CONTINUE_WARN);
}
