// The page's entry points into the model and the scene reader: plain C functions over one
// TPage, called from the page's scripts with numbers and UTF-8 strings.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AmplitudeMap.h"
#include "Damping.h"
#include "FastRender.h"
#include "FieldMath.h"
#include "FieldRenderer.h"
#include "FrameSetup.h"
#include "LineSamples.h"
#include "PhaseClock.h"
#include "PointAnalysis.h"
#include "PointProbe.h"
#include "Ruler.h"
#include "Scene.h"
#include "SceneJson.h"
#include "SceneReader.h"
#include "SceneWriter.h"
#include "SourceTable.h"
#include "TheoryLines.h"
#include "ToneGenerator.h"

namespace volnaris {
namespace {

/** What one page holds: its scene, the state it renders, and the last outputs packed for JS. */
struct TPage {
    TScene scene;
    std::unique_ptr<TSimulationState> state = MakeSimulation(TScene{});
    GrayImage amplitude{MaxFieldWidth, MaxFieldHeight};
    std::vector<std::uint8_t> gray;
    std::vector<std::int16_t> grid;
    std::vector<std::uint32_t> rgba;
    std::string text;
};

// The replies are small objects of numbers and texts, written here as JSON for the page's
// JSON.parse. A byte that is not UTF-8 becomes U+FFFD first, so that every reply parses.
std::string ValidUtf8(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80         ? 1
                             : (c >> 5) == 6  ? 2
                             : (c >> 4) == 14 ? 3
                             : (c >> 3) == 30 ? 4
                                              : 0;
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) >> 6) == 2;
        }
        if (valid && length > 1) {
            // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
            std::uint32_t code = c & (0x7Fu >> length);
            for (std::size_t k = 1; k < length; ++k) {
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
            }
            const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
            valid = code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        }
        if (valid) {
            out.append(text, i, length);
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::string Text(const std::string& text) {
    return JsonQuoted(ValidUtf8(text));
}

std::string SegmentJson(const std::optional<TSegment>& segment) {
    if (!segment) {
        return "null";
    }
    return "[" + std::to_string(segment->X1) + "," + std::to_string(segment->Y1) + "," +
           std::to_string(segment->X2) + "," + std::to_string(segment->Y2) + "]";
}

std::string SceneJson(const TScene& scene) {
    std::string sources;
    for (const TSource& s : scene.Sources) {
        sources += (sources.empty() ? "[" : ",[") + std::to_string(s.X) + "," +
                   std::to_string(s.Y) + "," + std::to_string(s.Len) + "," + std::to_string(s.Amp) +
                   "," + std::to_string(s.Phi) + "]";
    }
    return "{\"title\":" + Text(scene.Title) + ",\"description\":" + Text(scene.Description) +
           ",\"sources\":[" + sources + "],\"selected\":" + std::to_string(SelectionOf(scene)) +
           ",\"damping\":" + std::to_string(scene.DampingPosition) +
           ",\"frame\":" + std::to_string(scene.Frame) +
           ",\"width\":" + std::to_string(scene.FieldWidth) +
           ",\"height\":" + std::to_string(scene.FieldHeight) +
           ",\"screenLine\":" + SegmentJson(scene.ScreenLine) +
           ",\"ruler\":" + SegmentJson(scene.Ruler) + "}";
}

std::string ErrorJson(const SceneError& e) {
    std::string keys;
    for (const std::string& key : e.allowedKeys) {
        keys += (keys.empty() ? "" : ",") + Text(key);
    }
    return "{\"file\":" + Text(e.file) +
           ",\"problem\":" + std::to_string(static_cast<int>(e.problem)) +
           ",\"keyPath\":" + Text(e.keyPath) + ",\"line\":" + std::to_string(e.line) +
           ",\"column\":" + std::to_string(e.column) + ",\"found\":" + Text(e.found) +
           ",\"expectedKind\":" + std::to_string(static_cast<int>(e.expected.kind)) +
           ",\"expectedMin\":" + std::to_string(e.expected.range.Min) +
           ",\"expectedMax\":" + std::to_string(e.expected.range.Max) + ",\"allowedKeys\":[" +
           keys + "],\"english\":" + Text(e.message()) + "}";
}

const char* Reply(TPage& page, const std::string& key, const std::string& value) {
    page.text = "{\"" + key + "\":" + value + "}";
    return page.text.c_str();
}

void Apply(TPage& page) {
    TSimulationState& state = *page.state;
    state.FieldWidth = page.scene.FieldWidth;
    state.FieldHeight = page.scene.FieldHeight;
    ApplyScene(state, page.scene);
}

/** The samples of a screen line, kept so that each frame reads only its displacements again. */
struct TLine {
    std::vector<TLineSample> samples;
    std::vector<std::int32_t> displacements;
    std::string text;
};

/** The point's tone and the block of samples last made for the page's audio. */
struct TTone {
    TToneGenerator generator;
    std::vector<std::int16_t> block;
};

/** A double as JSON: shortest form that reads back the same, 0 for what JSON cannot hold. */
std::string Num(double value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string PointJson(const TFieldPointF& p) {
    return "[" + Num(p.X) + "," + Num(p.Y) + "]";
}

int SelectedSlot(const TSimulationState& state) {
    return state.SelIndex >= 1 && state.SelIndex <= state.SourceCount ? state.SelIndex : 0;
}

template <typename T, typename F>
std::string ListJson(const std::vector<T>& items, F item) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i == 0 ? "" : ",") + item(items[i]);
    }
    return out + "]";
}

/** r to the partner less r to the selected source, in its wavelengths, as the explorer has it. */
double PathWaves(const TSimulationState& state, int selected, int partner, const TLineSample& at) {
    const TSource& self = state.Sources[selected];
    const TSource& other = state.Sources[partner];
    const double there =
        static_cast<double>(extendedDistance(squaredDistance(at.X, at.Y, other.X, other.Y)));
    const double here =
        static_cast<double>(extendedDistance(squaredDistance(at.X, at.Y, self.X, self.Y)));
    return (there - here) / self.Len;
}

}  // namespace
}  // namespace volnaris

using volnaris::TLine;
using volnaris::TPage;
using volnaris::TTone;

namespace volnaris {
namespace {

/**
 * The page edits one source at a time and has no fields for when a source starts: each source
 * keeps the start and pulse it had, the ones after a deleted source moving up with it.
 */
void KeepTiming(const std::vector<TSource>& before, std::vector<TSource>& after) {
    const auto sameFields = [](const TSource& a, const TSource& b) {
        return a.X == b.X && a.Y == b.Y && a.Len == b.Len && a.Amp == b.Amp && a.Phi == b.Phi;
    };
    std::size_t deleted = after.size();
    if (after.size() + 1 == before.size()) {
        deleted = 0;
        while (deleted < after.size() && sameFields(before[deleted], after[deleted])) {
            ++deleted;
        }
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::size_t was = i < deleted ? i : i + 1;
        if (was < before.size()) {
            after[i].Start = before[was].Start;
            after[i].Periods = before[was].Periods;
        }
    }
}

}  // namespace
}  // namespace volnaris

extern "C" {

EMSCRIPTEN_KEEPALIVE TPage* vn_create() {
    return new TPage();
}

/** Opens a scene file's text with the strict reader: {"scene": …} or {"error": …}. */
EMSCRIPTEN_KEEPALIVE const char* vn_open(TPage* page, const char* text, const char* file) {
    auto read = volnaris::ParseScene(text, file);
    if (!read.scene) {
        return volnaris::Reply(*page, "error", volnaris::ErrorJson(read.error));
    }
    page->scene = std::move(*read.scene);
    volnaris::Apply(*page);
    return volnaris::Reply(*page, "scene", volnaris::SceneJson(page->scene));
}

/** The current scene as a scene file's text. */
EMSCRIPTEN_KEEPALIVE const char* vn_scene_text(TPage* page) {
    page->text = volnaris::SceneText(page->scene);
    return page->text.c_str();
}

/** Replaces the sources: `count` groups of x, y, λ, h, Δφ; `selected` 1-based or −1. */
EMSCRIPTEN_KEEPALIVE void vn_set_sources(TPage* page, const std::int32_t* values, int count,
                                         int selected) {
    const std::vector<volnaris::TSource> before = std::move(page->scene.Sources);
    page->scene.Sources.clear();
    for (int i = 0; i < count && i < volnaris::MaxSources; ++i) {
        const std::int32_t* v = values + 5 * i;
        page->scene.Sources.push_back(volnaris::MakeSource(v[0], v[1], v[2], v[3], v[4]));
    }
    volnaris::KeepTiming(before, page->scene.Sources);
    page->scene.Selected =
        selected >= 1 && selected <= count ? std::optional<int>(selected) : std::nullopt;
    volnaris::TSimulationState& state = *page->state;
    volnaris::ClearSources(state);
    for (const volnaris::TSource& s : page->scene.Sources) {
        volnaris::AppendSource(state, s);
    }
    state.SelIndex = volnaris::SelectionOf(page->scene);
    volnaris::SetDampingPosition(state, page->scene.DampingPosition);
}

EMSCRIPTEN_KEEPALIVE void vn_set_damping(TPage* page, int position) {
    page->scene.DampingPosition = std::clamp(position, volnaris::DampingPositionRange.Min,
                                             volnaris::DampingPositionRange.Max);
    volnaris::SetDampingPosition(*page->state, page->scene.DampingPosition);
}

EMSCRIPTEN_KEEPALIVE void vn_set_field(TPage* page, int width, int height) {
    page->scene.FieldWidth = std::clamp(width, 1, volnaris::MaxFieldWidth);
    page->scene.FieldHeight = std::clamp(height, 1, volnaris::MaxFieldHeight);
    page->state->FieldWidth = page->scene.FieldWidth;
    page->state->FieldHeight = page->scene.FieldHeight;
}

/** Steps `frames` frames on (back for a negative count), as the window's buttons do. */
EMSCRIPTEN_KEEPALIVE void vn_step(TPage* page, int frames) {
    volnaris::StepFrames(*page->state, frames);
    page->scene.Frame += frames;
}

/** The frame `frame` steps from the start phase. */
EMSCRIPTEN_KEEPALIVE void vn_set_frame(TPage* page, double frame) {
    page->scene.Frame = static_cast<std::int64_t>(frame);
    page->state->Phase = volnaris::PhaseStart;
    volnaris::StepFrames(*page->state, page->scene.Frame);
}

EMSCRIPTEN_KEEPALIVE double vn_frame(TPage* page) {
    return static_cast<double>(page->scene.Frame);
}

EMSCRIPTEN_KEEPALIVE int vn_max_amplitude(TPage* page) {
    return page->state->MaxAmplitude;
}

/**
 * Renders the field (view 0: the moving wave, 1: the amplitude map) and returns its gray
 * values, width × height, row by row.
 */
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vn_render(TPage* page, int view) {
    volnaris::TSimulationState& state = *page->state;
    const int width = state.FieldWidth;
    const int height = state.FieldHeight;
    const volnaris::GrayImage* image = &state.FieldImage;
    if (view == 1) {
        volnaris::RenderAmplitudeMap(state, page->amplitude);
        image = &page->amplitude;
    } else {
        volnaris::RenderField(state);
    }
    page->gray.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = image->row(y);
        std::copy(row, row + width, page->gray.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return page->gray.data();
}

/** The gray values of the last moving frame, rendered here or taken in bands, row by row. */
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vn_field_gray(TPage* page) {
    const volnaris::TSimulationState& state = *page->state;
    const int width = state.FieldWidth;
    page->gray.resize(static_cast<std::size_t>(width) *
                      static_cast<std::size_t>(state.FieldHeight));
    for (int y = 0; y < state.FieldHeight; ++y) {
        const std::uint8_t* row = state.FieldImage.row(y);
        std::copy(row, row + width, page->gray.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return page->gray.data();
}

/** The amplitude grid of the last moving frame, width × height, row by row. */
EMSCRIPTEN_KEEPALIVE const std::int16_t* vn_grid(TPage* page) {
    const volnaris::TSimulationState& state = *page->state;
    page->grid.resize(static_cast<std::size_t>(state.FieldWidth) *
                      static_cast<std::size_t>(state.FieldHeight));
    std::size_t i = 0;
    for (int y = 0; y < state.FieldHeight; ++y) {
        for (int x = 0; x < state.FieldWidth; ++x) {
            page->grid[i++] = state.AmpGrid(x, y);
        }
    }
    return page->grid.data();
}

/** This page's frame as vn_apply_setup takes it: FrameSetupWords words; their count is returned. */
EMSCRIPTEN_KEEPALIVE int vn_frame_setup(TPage* page, std::int32_t* out) {
    volnaris::WriteFrameSetup(*page->state, page->scene.DampingPosition, out);
    return volnaris::FrameSetupWords;
}

/**
 * Takes another page's frame (vn_frame_setup), so that its rows render here the same. The next
 * frame of the same scene only moves the phase on.
 */
EMSCRIPTEN_KEEPALIVE void vn_apply_setup(TPage* page, const std::int32_t* setup) {
    std::int32_t now[volnaris::FrameSetupWords];
    volnaris::WriteFrameSetup(*page->state, page->scene.DampingPosition, now);
    if (volnaris::SameSceneInSetups(now, setup)) {
        volnaris::ReadFramePhase(setup, *page->state);
        return;
    }
    volnaris::ReadFrameSetup(setup, page->scene, *page->state);
    page->scene.Selected.reset();
    page->state->SelIndex = volnaris::SelectionOf(page->scene);
}

/**
 * Renders rows y0..y1 − 1 of the moving frame; returns their gray values, row by row.
 * vn_band_grid gives their grid values column by column (the model's own order), vn_band_rgba
 * their pixels as a canvas takes them.
 */
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vn_render_band(TPage* page, int y0, int y1) {
    volnaris::TSimulationState& state = *page->state;
    const int width = state.FieldWidth;
    y0 = std::clamp(y0, 0, state.FieldHeight);
    y1 = std::clamp(y1, y0, state.FieldHeight);
    if (state.SourceCount == 0) {
        volnaris::RenderField(state);
    } else {
        volnaris::fast::RenderFieldFast(state, {nullptr, 0, y0, y1});
    }
    const int rows = y1 - y0;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    page->gray.resize(count);
    page->grid.resize(count);
    page->rgba.resize(count);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = state.FieldImage.row(y);
        const auto at = static_cast<std::ptrdiff_t>(y - y0) * width;
        std::copy(row, row + width, page->gray.begin() + at);
        for (int x = 0; x < width; ++x) {
            // R = G = B, opaque: little-endian bytes g, g, g, 255.
            page->rgba[static_cast<std::size_t>(at + x)] = 0xFF000000u | row[x] * 0x010101u;
        }
    }
    for (int x = 0; x < width; ++x) {
        const std::int16_t* column = state.AmpGrid.column(x) + y0;
        std::copy(column, column + rows,
                  page->grid.begin() + static_cast<std::ptrdiff_t>(x) * rows);
    }
    return page->gray.data();
}

/** The grid values of the last vn_render_band, column by column. */
EMSCRIPTEN_KEEPALIVE const std::int16_t* vn_band_grid(TPage* page) {
    return page->grid.data();
}

/** The pixels of the last vn_render_band, row by row, four bytes each. */
EMSCRIPTEN_KEEPALIVE const std::uint32_t* vn_band_rgba(TPage* page) {
    return page->rgba.data();
}

/**
 * Rows y0..y1 − 1 of the moving frame rendered elsewhere (vn_render_band: gray row by row,
 * grid column by column), taken as this one's.
 */
EMSCRIPTEN_KEEPALIVE void vn_take_band(TPage* page, int y0, int y1, const std::uint8_t* gray,
                                       const std::int16_t* grid) {
    volnaris::TSimulationState& state = *page->state;
    const int width = state.FieldWidth;
    y0 = std::clamp(y0, 0, state.FieldHeight);
    y1 = std::clamp(y1, y0, state.FieldHeight);
    const int rows = y1 - y0;
    for (int y = y0; y < y1; ++y) {
        std::copy(gray, gray + width, state.FieldImage.row(y));
        gray += width;
    }
    for (int x = 0; x < width; ++x) {
        std::copy(grid, grid + rows, state.AmpGrid.column(x) + y0);
        grid += rows;
    }
}

/** The two probe bars' values at a field point, written to out[0] (all) and out[1] (selected). */
EMSCRIPTEN_KEEPALIVE void vn_probe(TPage* page, int x, int y, std::int32_t* out) {
    const volnaris::TProbeValues v = volnaris::ProbeValues(*page->state, {x, y});
    out[0] = v.All;
    out[1] = v.Sel;
}

/**
 * The screen line and the ruler the scene keeps, as the page shows them: `ends` holds x1, y1,
 * x2, y2 of each; a flag of 0 means there is none.
 */
EMSCRIPTEN_KEEPALIVE void vn_set_segments(TPage* page, int hasLine, const std::int32_t* line,
                                          int hasRuler, const std::int32_t* ruler) {
    const auto segment = [](int has, const std::int32_t* v) {
        return has ? std::optional(volnaris::TSegment{v[0], v[1], v[2], v[3]}) : std::nullopt;
    };
    page->scene.ScreenLine = segment(hasLine, line);
    page->scene.Ruler = segment(hasRuler, ruler);
}

EMSCRIPTEN_KEEPALIVE TLine* vn_line_create() {
    return new TLine();
}

/**
 * Samples the screen line from (x1, y1) to (x2, y2): each pixel's S, step, place, displacement of
 * the current frame, A and reach; the extrema of A; the selected source and the path differences
 * to each other source of its wavelength, in its wavelengths.
 */
EMSCRIPTEN_KEEPALIVE const char* vn_line_sample(TLine* line, TPage* page, int x1, int y1, int x2,
                                                int y2) {
    using namespace volnaris;
    const TSimulationState& state = *page->state;
    line->samples = SampleLine(state, TSegment{x1, y1, x2, y2});
    ComputeDisplacements(state, line->samples);
    const auto column = [&](auto value) {
        return ListJson(line->samples, [&](const TLineSample& at) { return value(at); });
    };
    const int selected = SelectedSlot(state);
    std::string partners;
    std::string waves;
    for (int k = 1; selected > 0 && k <= state.SourceCount; ++k) {
        if (k != selected && state.Sources[k].Len == state.Sources[selected].Len) {
            partners += (partners.empty() ? "" : ",") + std::to_string(k);
            waves += (waves.empty() ? "" : ",") + column([&](const TLineSample& at) {
                         return Num(PathWaves(state, selected, k, at));
                     });
        }
    }
    const std::string extrema = ListJson(LineExtrema(line->samples), [](const TLineExtremum& e) {
        return "[" + std::string(e.Maximum ? "1" : "0") + "," + std::to_string(e.Sample) + "]";
    });
    line->text =
        "{\"s\":" + column([](const TLineSample& at) { return Num(at.S); }) +
        ",\"step\":" + column([](const TLineSample& at) { return std::to_string(at.Step); }) +
        ",\"x\":" + column([](const TLineSample& at) { return std::to_string(at.X); }) +
        ",\"y\":" + column([](const TLineSample& at) { return std::to_string(at.Y); }) +
        ",\"displacement\":" +
        column([](const TLineSample& at) { return std::to_string(at.Displacement); }) +
        ",\"amplitude\":" + column([](const TLineSample& at) { return Num(at.Amplitude); }) +
        ",\"reach\":" + column([](const TLineSample& at) { return Num(at.Reach); }) +
        ",\"extrema\":" + extrema + ",\"length\":" + Num(SegmentLength(TSegment{x1, y1, x2, y2})) +
        ",\"sourceCount\":" + std::to_string(state.SourceCount) +
        ",\"selected\":" + std::to_string(selected) +
        ",\"wavelength\":" + std::to_string(selected > 0 ? int{state.Sources[selected].Len} : 0) +
        ",\"partners\":[" + partners + "],\"pathWaves\":[" + waves + "]}";
    return line->text.c_str();
}

/** The sampled line's displacements at the current frame, worked out as its render does. */
EMSCRIPTEN_KEEPALIVE const std::int32_t* vn_line_displacements(TLine* line, TPage* page) {
    volnaris::ComputeDisplacements(*page->state, line->samples);
    line->displacements.resize(line->samples.size());
    for (std::size_t i = 0; i < line->samples.size(); ++i) {
        line->displacements[i] = line->samples[i].Displacement;
    }
    return line->displacements.data();
}

/** The ruler from (x1, y1) to (x2, y2) in pixels and in the selected source's wavelengths. */
EMSCRIPTEN_KEEPALIVE const char* vn_ruler(TPage* page, int x1, int y1, int x2, int y2) {
    using namespace volnaris;
    const TSimulationState& state = *page->state;
    const int selected = SelectedSlot(state);
    const TRulerMeasure m = MeasureRuler(TSegment{x1, y1, x2, y2},
                                         selected > 0 ? double(state.Sources[selected].Len) : 0.0);
    const std::string ticks =
        ListJson(m.Ticks, [](const TRulerTick& t) { return PointJson(t.Point); });
    const std::string angle = m.HasAngle ? "{\"vertical\":" + Num(m.DegreesFromVertical) +
                                               ",\"horizontal\":" + Num(m.DegreesFromHorizontal) +
                                               ",\"sin\":" + Num(m.SinFromVertical) + "}"
                                         : "null";
    page->text = "{\"pixels\":" + Num(m.LengthPixels) + ",\"waves\":" + Num(m.LengthWaves) +
                 ",\"angle\":" + angle + ",\"ticks\":" + ticks + "}";
    return page->text.c_str();
}

/** The lines of maxima and minima of the selected source and its partner (`wanted` if it can). */
EMSCRIPTEN_KEEPALIVE const char* vn_theory_lines(TPage* page, int wanted, int hiddenRows) {
    using namespace volnaris;
    const TSimulationState& state = *page->state;
    const std::vector<TTheoryLine> lines = TheoryLines(state, wanted, hiddenRows);
    const std::string json = ListJson(lines, [](const TTheoryLine& line) {
        return "{\"selected\":" + std::to_string(line.Selected) +
               ",\"other\":" + std::to_string(line.Other) +
               ",\"maximum\":" + (line.Kind == TTheoryKind::Maximum ? "true" : "false") +
               ",\"number\":" + std::to_string(line.Number) + ",\"pieces\":" +
               ListJson(line.Pieces,
                        [](const std::vector<TFieldPointF>& piece) {
                            return ListJson(piece, PointJson);
                        }) +
               ",\"label\":" + PointJson(line.Label) + "}";
    });
    const int partner = TheoryPartner(state, wanted);
    std::string lens;
    for (int k = 1; k <= state.SourceCount; ++k) {
        lens += (k == 1 ? "" : ",") + std::to_string(state.Sources[k].Len);
    }
    page->text = "{\"lines\":" + json + ",\"partner\":" + std::to_string(partner) +
                 ",\"selected\":" + std::to_string(SelectedSlot(state)) + ",\"wavelengths\":[" +
                 lens + "]}";
    return page->text.c_str();
}

/** What the point explorer shows about field point (x, y) at the current frame. */
EMSCRIPTEN_KEEPALIVE const char* vn_explore(TPage* page, int x, int y) {
    using namespace volnaris;
    const TSimulationState& state = *page->state;
    const TPointAnalysis a = AnalysePoint(state, {x, y});
    const std::string sources = ListJson(a.Sources, [](const TSourceAtPoint& at) {
        return "{\"slot\":" + std::to_string(at.Slot) + ",\"distance\":" + Num(at.Distance) +
               ",\"distanceWaves\":" + Num(at.DistanceWaves) +
               ",\"amplitude\":" + Num(at.Amplitude) + ",\"path\":" + Num(at.PathDifference) +
               ",\"pathWaves\":" + Num(at.PathDifferenceWaves) +
               ",\"phase\":" + Num(at.PhaseDifference) +
               ",\"relation\":" + std::to_string(static_cast<int>(at.Relation)) +
               ",\"sameWavelength\":" + (at.SameWavelength ? "true" : "false") + "}";
    });
    const bool onField = x >= 0 && y >= 0 && x < state.FieldWidth && y < state.FieldHeight;
    std::string grays = "null";
    if (onField && state.SourceCount > 0) {
        const double amplitude =
            a.Selected > 0 ? a.SteadyAmplitude : TSteadyWaves(state).AmplitudeAt(x, y);
        grays = "[" + std::to_string(AmplitudeGray(amplitude, state.MaxAmplitude)) + "," +
                std::to_string(grayValue(pixelSum(state, x, y), state.MaxAmplitude)) + "]";
    }
    page->text = "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
                 ",\"onField\":" + (onField ? "true" : "false") +
                 ",\"selected\":" + std::to_string(a.Selected) + ",\"wavelength\":" +
                 std::to_string(a.Selected > 0 ? int{state.Sources[a.Selected].Len} : 0) +
                 ",\"sources\":" + sources + ",\"steady\":" + Num(a.SteadyAmplitude) +
                 ",\"maxAmplitude\":" + std::to_string(state.MaxAmplitude) +
                 ",\"place\":" + std::to_string(static_cast<int>(a.Place)) + ",\"grays\":" + grays +
                 "}";
    return page->text.c_str();
}

EMSCRIPTEN_KEEPALIVE TTone* vn_tone_create() {
    return new TTone();
}

/** The tone glides to the sound of the page's sources heard at (x, y). */
EMSCRIPTEN_KEEPALIVE void vn_tone_set(TTone* tone, TPage* page, int x, int y) {
    tone->generator.SetScene(volnaris::SoundSceneOf(*page->state, {x, y}));
}

EMSCRIPTEN_KEEPALIVE void vn_tone_fade(TTone* tone) {
    tone->generator.FadeOut();
}

EMSCRIPTEN_KEEPALIVE int vn_tone_silent(TTone* tone) {
    return tone->generator.Silent() ? 1 : 0;
}

/** The next `count` 16-bit samples at the sound's own rate. */
EMSCRIPTEN_KEEPALIVE const std::int16_t* vn_tone_render(TTone* tone, int count) {
    tone->block.resize(static_cast<std::size_t>(std::max(count, 0)));
    tone->generator.Render(tone->block);
    return tone->block.data();
}

EMSCRIPTEN_KEEPALIVE int vn_tone_rate() {
    return volnaris::SoundSampleRate;
}

}  // extern "C"
