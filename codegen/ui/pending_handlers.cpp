// Widget kinds whose code is not written yet draw nothing; each kind's own file replaces its empty handler.
#include "codegen/ui/widget_frame.h"

#define IRVAM_PENDING_HANDLER(name) \
    __attribute__((weak)) void name(LLVMGenerator&, WidgetNode const&, WidgetPlace const&) {}

namespace irvam_ui {
IRVAM_PENDING_HANDLER(renderButton)
IRVAM_PENDING_HANDLER(renderTextButton)
IRVAM_PENDING_HANDLER(renderBox)
IRVAM_PENDING_HANDLER(renderRow)
IRVAM_PENDING_HANDLER(renderPadding)
IRVAM_PENDING_HANDLER(renderWrap)
IRVAM_PENDING_HANDLER(renderListView)
IRVAM_PENDING_HANDLER(renderGridView)
IRVAM_PENDING_HANDLER(renderImage)
IRVAM_PENDING_HANDLER(renderCircleAvatar)
IRVAM_PENDING_HANDLER(renderStack)
IRVAM_PENDING_HANDLER(renderAlertDialog)
IRVAM_PENDING_HANDLER(renderTextField)
IRVAM_PENDING_HANDLER(renderDropdown)
IRVAM_PENDING_HANDLER(renderScrollView)
}  // namespace irvam_ui
