// The grid view: children in equal cells row by row, scrolling inside a runtime viewport when the grid has a height.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

#include "codegen/ui/conditional_children.h"
#include "codegen/ui/list_viewport.h"
#include "codegen/ui/measure_terms.h"
#include "codegen/ui/settings.h"
#include "codegen/ui/widget_room.h"
#include "codegen/ui/widget_settings.h"
#include "parser/ast_widgets.h"

namespace irvam_ui {
namespace {

using measure::widgetOf;

// Each setting's keys in look-up order; the first present key decides.
const std::initializer_list<const char*>& kWidthKeys = setting_keys::GridWidth;
const std::initializer_list<const char*>& kHeightKeys = setting_keys::GridHeight;
const std::initializer_list<const char*>& kColumnKeys = setting_keys::GridColumn;
// The plain gap words serve both gaps when the specific ones are absent.
const std::initializer_list<const char*>& kColumnGapKeys = setting_keys::GridColumnGap;
const std::initializer_list<const char*>& kRowGapKeys = setting_keys::GridRowGap;
const std::initializer_list<const char*>& kPaddingKeys = setting_keys::GridPadding;
const std::initializer_list<const char*>& kRatioKeys = setting_keys::GridRatio;
const std::initializer_list<const char*>& kCellHeightKeys = setting_keys::GridCellHeight;
const std::initializer_list<const char*>& kCellWidthKeys = setting_keys::GridCellWidth;

constexpr int kDefaultColumns = 2;
constexpr float kDefaultGap = 12;
// The cell height when neither a cell height, a ratio nor any child tells one.
constexpr float kCellHeightWithoutEstimate = 120;
// The cell width a grid asks for when neither a cell width nor any child tells one.
constexpr float kCellWidthWithoutEstimate = 160;

struct GridSettings {
    float width = 0;   // 0: the available width
    float height = 0;  // 0: no viewport, the grid takes the room its rows need
    int columns = kDefaultColumns;
    float columnGap = kDefaultGap;
    float rowGap = kDefaultGap;
    float padding = 0;
    float ratio = 0;       // cell width over cell height; 0: none
    float cellHeight = 0;  // 0: none
};

// The column count (2 when none is written): what the grid draws and what it reserves.
int gridColumnCount(WidgetNode const& node) {
    for (const char* key : kColumnKeys) {
        if (!hasProperty(node, key)) continue;
        int columns = kDefaultColumns;
        if (!wholeNumberOf(node, key, columns)) return kDefaultColumns;
        return columns < 1 ? 1 : columns;
    }
    return kDefaultColumns;
}

GridSettings readSettings(WidgetNode const& node) {
    GridSettings s;
    s.width = firstPresentNumber(node, kWidthKeys, 0);
    s.height = firstPresentNumber(node, kHeightKeys, 0);
    s.columns = gridColumnCount(node);
    s.columnGap = firstPresentNumber(node, kColumnGapKeys, kDefaultGap);
    s.rowGap = firstPresentNumber(node, kRowGapKeys, kDefaultGap);
    s.padding = firstPresentNumber(node, kPaddingKeys, 0);
    s.ratio = firstPresentNumber(node, kRatioKeys, 0);
    s.cellHeight = firstPresentNumber(node, kCellHeightKeys, 0);
    return s;
}

// A conditional child's largest widget among them.
float tallestChild(WidgetNode const& node) { return largestChildOrBranch(node, calculateWidgetHeight); }

// The cells the children take: one for each entry, a conditional child's as many as its largest branch places.
uint64_t cellsReserved(WidgetNode const& node) {
    uint64_t cells = 0;
    for (auto const& child : node.children)
        cells += isConditionalChild(child.get()) ? static_cast<uint64_t>(largestBranchCount(child.get())) : 1;
    return cells;
}

class GridEmitter {
public:
    GridEmitter(Emitter& g, WidgetNode const& node, WidgetPlace const& place)
        : g_(g), b_(g.builder), node_(node), place_(place), s_(readSettings(node)) {}

    void emit() {
        if (holdsConditionalChild(node_)) return emitWithConditionals();
        llvm::Value* gridWidth = s_.width > 0 ? constant(s_.width) : place_.availableWidth;
        llvm::Value* cellWidth = b_.CreateFDiv(innerWidth(gridWidth), constant(static_cast<float>(s_.columns)));
        llvm::Value* cellHeight = cellHeightFor(cellWidth);
        uint64_t entries = node_.children.size();
        uint64_t columns = static_cast<uint64_t>(s_.columns);
        uint64_t rows = entries > 0 ? (entries + columns - 1) / columns : 0;

        llvm::Value *x0, *y0;
        std::tie(x0, y0) = paddedOrigin();
        bool scrolls = s_.height > 0;
        Viewport v{};
        if (scrolls) {
            v = Viewport{listViewId(g_, node_), place_.x, place_.y, gridWidth, constant(s_.height),
                         contentHeight(rows, cellHeight)};
            y0 = b_.CreateFSub(y0, emitVerticalViewportBegin(g_, v));
        }

        // Every cell steps by the same amounts; a conditional child still takes its cell.
        llvm::Value* columnStep = b_.CreateFAdd(cellWidth, constant(s_.columnGap));
        llvm::Value* rowStep = b_.CreateFAdd(cellHeight, constant(s_.rowGap));
        for (uint64_t i = 0; i < entries; ++i) {
            Statement const* child = node_.children[i].get();
            WidgetNode const* widget = widgetOf(child);
            if (!widget) {
                g_.visitStatement(child);
                continue;
            }
            llvm::Value* left = offsetBy(x0, i % columns, columnStep);
            llvm::Value* top = offsetBy(y0, i / columns, rowStep);
            g_.renderWidgetNode(widget, left, top, cellWidth, cellHeight);
        }
        if (scrolls) emitVerticalViewportEnd(g_, v);
    }

private:
    llvm::Value* constant(float value) { return floatConstant(g_, value); }

    // A conditional child's widgets take the next cells in the branch that runs, and none when none runs, so the
    // cell of every child after it is counted at run time. The viewport opens with the last frame's number of
    // cells and closes with this frame's.
    void emitWithConditionals() {
        llvm::Value* gridWidth = s_.width > 0 ? constant(s_.width) : place_.availableWidth;
        llvm::Value* cellWidth = b_.CreateFDiv(innerWidth(gridWidth), constant(static_cast<float>(s_.columns)));
        llvm::Value* cellHeight = cellHeightFor(cellWidth);
        ConditionalTally tally(g_, "grid_cond");
        RunningFloat cell(g_, "grid_cell", constant(0));
        float others = 0;  // the entries that are not conditional children: each takes a cell
        for (auto const& child : node_.children)
            if (!isConditionalChild(child.get())) others += 1;

        llvm::Value *x0, *y0;
        std::tie(x0, y0) = paddedOrigin();
        bool scrolls = s_.height > 0;
        Viewport v{};
        if (scrolls) {
            llvm::Value* cells = b_.CreateFAdd(constant(others), tally.countBefore());
            v = Viewport{listViewId(g_, node_), place_.x, place_.y, gridWidth, constant(s_.height),
                         contentHeightOf(cells, cellHeight)};
            y0 = b_.CreateFSub(y0, emitVerticalViewportBegin(g_, v));
        }
        llvm::Value* columnStep = b_.CreateFAdd(cellWidth, constant(s_.columnGap));
        llvm::Value* rowStep = b_.CreateFAdd(cellHeight, constant(s_.rowGap));
        llvm::Value* columns = b_.getInt32(static_cast<uint32_t>(s_.columns));
        auto drawInNextCell = [&](WidgetNode const& widget) {
            llvm::Value* index = b_.CreateFPToUI(cell.get(), b_.getInt32Ty());
            llvm::Value* column = b_.CreateUIToFP(b_.CreateURem(index, columns), floatTy(g_));
            llvm::Value* row = b_.CreateUIToFP(b_.CreateUDiv(index, columns), floatTy(g_));
            llvm::Value* left = b_.CreateFAdd(x0, b_.CreateFMul(column, columnStep));
            llvm::Value* top = b_.CreateFAdd(y0, b_.CreateFMul(row, rowStep));
            g_.renderWidgetNode(&widget, left, top, cellWidth, cellHeight);
        };
        for (auto const& child : node_.children) {
            if (isConditionalChild(child.get())) {
                emitFlowChild(g_, child.get(), [&](WidgetNode const& widget) {
                    drawInNextCell(widget);
                    cell.add(constant(1));
                    tally.placed(0);
                });
                continue;
            }
            // Any other entry takes its cell, a statement too.
            emitFlowChild(g_, child.get(), drawInNextCell);
            cell.add(constant(1));
        }
        tally.keep();
        if (scrolls) {
            v.contentLength = contentHeightOf(b_.CreateFAdd(constant(others), tally.countNow()), cellHeight);
            emitVerticalViewportEnd(g_, v);
        }
    }

    // The rows' full height for a number of cells known at run time.
    llvm::Value* contentHeightOf(llvm::Value* cells, llvm::Value* cellHeight) {
        llvm::Value* columns = b_.getInt32(static_cast<uint32_t>(s_.columns));
        llvm::Value* whole = b_.CreateFPToUI(cells, b_.getInt32Ty());
        llvm::Value* rowCount = b_.CreateUDiv(b_.CreateAdd(whole, b_.CreateSub(columns, b_.getInt32(1))), columns);
        llvm::Value* rows = b_.CreateUIToFP(rowCount, floatTy(g_));
        llvm::Value* height = withGaps(g_, b_.CreateFMul(rows, cellHeight), rows, s_.rowGap);
        return b_.CreateFAdd(height, constant(2 * s_.padding));
    }

    // The first cell's corner: the grid's own, moved in by the padding.
    std::pair<llvm::Value*, llvm::Value*> paddedOrigin() {
        if (!(s_.padding > 0)) return {place_.x, place_.y};
        llvm::Value* x0 = b_.CreateFAdd(place_.x, constant(s_.padding));
        return {x0, b_.CreateFAdd(place_.y, constant(s_.padding))};
    }

    llvm::Value* innerWidth(llvm::Value* gridWidth) {
        llvm::Value* inner = gridWidth;
        if (s_.padding > 0) inner = b_.CreateFSub(inner, constant(2 * s_.padding));
        float gaps = static_cast<float>(s_.columns - 1) * s_.columnGap;
        if (s_.columns >= 2 && gaps > 0) inner = b_.CreateFSub(inner, constant(gaps));
        return inner;
    }

    llvm::Value* cellHeightFor(llvm::Value* cellWidth) {
        if (s_.cellHeight > 0) return constant(s_.cellHeight);
        if (s_.ratio > 0) return b_.CreateFDiv(cellWidth, constant(s_.ratio));
        float tallest = tallestChild(node_);
        return constant(tallest > 0 ? tallest : kCellHeightWithoutEstimate);
    }

    // The rows' full height. A cell height known only at run time (a ratio of
    // the run-time width) is counted at run time too: an estimate would stop
    // the scrolling short of the last rows, or past them.
    llvm::Value* contentHeight(uint64_t rows, llvm::Value* cellHeight) {
        float fixedPart = 2 * s_.padding + (rows >= 2 ? static_cast<float>(rows - 1) * s_.rowGap : 0);
        return b_.CreateFAdd(constant(fixedPart), b_.CreateFMul(constant(static_cast<float>(rows)), cellHeight));
    }

    llvm::Value* offsetBy(llvm::Value* origin, uint64_t steps, llvm::Value* step) {
        if (steps == 0) return origin;
        return b_.CreateFAdd(origin, b_.CreateFMul(constant(static_cast<float>(steps)), step));
    }

    Emitter& g_;
    llvm::IRBuilder<>& b_;
    WidgetNode const& node_;
    WidgetPlace const& place_;
    GridSettings s_;
};

}  // namespace

void renderGridView(Emitter& g, WidgetNode const& node, WidgetPlace const& place) {
    GridEmitter(g, node, place).emit();
}

namespace {

// The width of a cell the grid asks for: a written cell width, else its widest child's.
float preferredCellWidth(WidgetNode const& node) {
    float cell = firstPresentNumber(node, kCellWidthKeys, 0);
    if (cell > 0) return cell;
    cell = measure::largestChild(node, calculateWidgetWidth);
    return cell > 0 ? cell : kCellWidthWithoutEstimate;
}

// Its columns of preferred cells with the settings' gaps and padding, unless a width is written.
float gridWidth(WidgetNode const& node) {
    float width = 0;
    if (firstNumber(node, kWidthKeys, width)) return width;
    GridSettings s = readSettings(node);
    float columns = static_cast<float>(s.columns);
    return 2 * s.padding + columns * preferredCellWidth(node) + (columns - 1) * s.columnGap;
}

// Its rows of cells as high as the drawing makes them at the preferred cell width, unless a height is written.
float gridHeight(WidgetNode const& node) {
    float height = 0;
    if (firstNumber(node, kHeightKeys, height)) return height;
    GridSettings s = readSettings(node);
    int entries = static_cast<int>(cellsReserved(node));
    if (entries == 0) return 0;
    float rows = static_cast<float>((entries + s.columns - 1) / s.columns);
    float cell = s.cellHeight > 0 ? s.cellHeight : s.ratio > 0 ? preferredCellWidth(node) / s.ratio : 0;
    if (!(cell > 0)) {
        float tallest = tallestChild(node);
        cell = tallest > 0 ? tallest : kCellHeightWithoutEstimate;
    }
    return 2 * s.padding + rows * cell + (rows - 1) * s.rowGap;
}

}  // namespace

const WidgetRoom kGridViewRoom = {{WidgetKind::GridView}, gridWidth, gridHeight, renderGridView, false};

}  // namespace irvam_ui
