#include "support/core/MsgCaption.h"

std::string MsgCaption = DefaultMsgCaption;
