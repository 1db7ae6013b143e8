// The web runtime room: declarations of the drawing, UI-state, text and memory functions of the web runtime.
#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>

#include "codegen/builtins/web_builtins.h"
#include "codegen/helper_function.h"
#include "codegen/llvm_generator.h"

namespace {
// In declaration order; only a web build supplies these.
const Declaration kWebRuntimeFunctions[] = {
    {"emscripten_run_script", 'v', "p"},
    {"emscripten_get_now", 'd', ""},
    {"nvgBeginPath", 'v', "p"},
    {"nvgRect", 'v', "pffff"},
    {"nvgRoundedRect", 'v', "pfffff"},
    {"nvgCircle", 'v', "pfff"},
    {"nvgFill", 'v', "p"},
    {"nvgStroke", 'v', "p"},
    {"nvgStrokeWidth", 'v', "pf"},
    {"nvgFontSize", 'v', "pf"},
    {"nvgFontFace", 'v', "pp"},
    {"nvgTextAlign", 'v', "pi"},
    {"nvgText", 'f', "pffpp"},
    {"nvgSave", 'v', "p"},
    {"nvgRestore", 'v', "p"},
    {"nvgTranslate", 'v', "pff"},
    {"nvgCreateImage", 'i', "ppi"},
    {"nvgDeleteImage", 'v', "pi"},
    {"nvgMoveTo", 'v', "pff"},
    {"nvgLineTo", 'v', "pff"},
    {"nvgClosePath", 'v', "p"},
    {"glfwInit", 'i', ""},
    {"glfwCreateWindow", 'p', "iippp"},
    {"glfwMakeContextCurrent", 'v', "p"},
    {"glfwTerminate", 'v', ""},
    {"irvam_web_init", 'v', "ppii"},
    {"irvam_web_begin_frame", 'v', ""},
    {"irvam_web_end_frame", 'v', ""},
    {"irvam_web_start_loop", 'v', "p"},
    {"irvam_draw_text", 'v', "ffppfppf"},
    {"irvam_draw_box", 'v', "fffffppf"},
    {"irvam_draw_circular_progress", 'v', "ffffppfp"},
    {"irvam_draw_linear_progress", 'v', "fffffppfp"},
    {"irvam_get_screen_width", 'f', ""},
    {"irvam_get_screen_height", 'f', ""},
    {"irvam_get_mouse_x", 'f', ""},
    {"irvam_get_mouse_y", 'f', ""},
    {"irvam_get_mouse_clicked", 'i', ""},
    {"irvam_get_vg", 'p', ""},
    {"irvam_request_cursor", 'v', "i"},
    {"irvam_is_hovered", 'i', "ffff"},
    {"irvam_is_clicked", 'i', "ffff"},
    {"irvam_ui_button", 'i', "ffff"},
    {"irvam_get_button_offset_y", 'f', "i"},
    {"irvam_draw_button", 'v', "fffffppfi"},
    {"irvam_ui_toggle", 'i', "iffffi"},
    {"irvam_ui_radio", 'i', "iiffffi"},
    {"irvam_draw_radio", 'v', "fffipppf"},
    {"irvam_draw_switch", 'v', "ffffipppp"},
    {"irvam_ui_slider", 'f', "ifffff"},
    {"irvam_draw_slider", 'v', "fffffffpppp"},
    {"irvam_ui_tab_item", 'i', "iiffffi"},
    {"irvam_ui_get_active_tab", 'i', "ii"},
    {"irvam_ui_page_dot", 'i', "iiffffi"},
    {"irvam_ui_get_active_page", 'i', "ii"},
    {"irvam_ui_dialog_action", 'i', "iiffffffff"},
    {"irvam_ui_get_dialog_state", 'i', "ii"},
    {"irvam_ui_dropdown_trigger", 'i', "iffffi"},
    {"irvam_ui_get_dropdown_selection", 'i', "ii"},
    {"irvam_ui_begin_dropdown_overlay", 'v', "ifffff"},
    {"irvam_ui_add_dropdown_overlay_item", 'v', "pi"},
    {"irvam_ui_listview_begin", 'f', "ifffff"},
    {"irvam_ui_listview_end", 'v', "ifffff"},
    {"irvam_ui_get_named_state", 'i', "pi"},
    {"irvam_ui_set_named_state", 'v', "pi"},
    {"irvam_ui_toggle_named_state", 'i', "pi"},
    {"irvam_ui_get_named_str", 'p', "pp"},
    {"irvam_ui_set_named_str", 'v', "pp"},
    {"irvam_ui_str_concat", 'p', "pp"},
    {"irvam_ui_any_to_str", 'p', "l"},
    {"irvam_ui_flt_to_str", 'p', "d"},
    {"irvam_ui_str_len", 'i', "p"},
    {"irvam_ui_str_sub", 'p', "pii"},
    {"irvam_ui_str_cmp", 'i', "pp"},
    {"irvam_ui_eval_math", 'p', "p"},
    {"irvam_malloc", 'p', "l"},
    {"irvam_free", 'v', "p"},
};

// The web-service and navigation built-ins' functions: declared only in
// modules that call them (get-or-insert), so other modules stay as they were.
const Declaration kOnDemandWebFunctions[] = {
    {"irvam_ui_copy_to_clipboard", 'v', "p"},
    {"irvam_ui_local_storage_set", 'v', "pp"},
    {"irvam_ui_local_storage_get", 'p', "pp"},
    {"irvam_ui_local_storage_remove", 'v', "p"},
    {"irvam_ui_local_storage_has", 'i', "p"},
    {"irvam_ui_local_storage_clear", 'v', ""},
    {"irvam_json_get", 'p', "pp"},
    // method, url, headers, auth, body, timeout in ms, response key, status key
    {"irvam_ui_fetch_advanced", 'v', "pppppipp"},
    {"irvam_scroll_to_anchor", 'v', "p"},
    {"irvam_open_url", 'v', "pi"},
    {"irvam_web_report_error", 'v', "p"},
};

Declaration const* webRuntimeRow(std::string_view name) {
    for (Declaration const& row : kWebRuntimeFunctions)
        if (name == row.name) return &row;
    for (Declaration const& row : kOnDemandWebFunctions)
        if (name == row.name) return &row;
    return nullptr;
}
}  // namespace

llvm::Function* webRuntimeFunction(LLVMGenerator& generator, std::string_view name) {
    Declaration const* row = webRuntimeRow(name);
    return row ? declareFunction(*generator.module, *row) : nullptr;
}

void LLVMGenerator::setupWebUIRuntime() {
    for (Declaration const& row : kWebRuntimeFunctions) declareFunction(*module, row);
    if (!module->getGlobalVariable("g_vg", true)) {
        new llvm::GlobalVariable(*module, ptrTy(), false, llvm::GlobalValue::InternalLinkage,
                                 llvm::ConstantPointerNull::get(ptrTy()), "g_vg");
    }
}
