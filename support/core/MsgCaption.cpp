/*
 * Defines the shared caption string, which starts as the default title.
 */
#include "support/core/MsgCaption.h"

#include "support/core/EarlyInit.h"

std::string MsgCaption ZALBO_EARLY_INIT = DefaultMsgCaption;
