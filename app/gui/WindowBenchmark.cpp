#include "WindowBenchmark.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Unit_mainwin.h"
#include "panels/SourceEditor.h"
#include "panels/StartFields.h"
#include "platform/Edit.h"
#include "platform/Refresh.h"
#include "sound/PointSound.h"
#include "tools/WallTool.h"
#include "views/ScreenGraph.h"

namespace volnaris {
namespace {

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Lets the window system and Qt catch up: showing, resizing and the deferred paints.
void Settle(int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (waited.elapsed() < milliseconds);
}

}  // namespace

// The scene goes in the way a user puts it in: through the editors and the buttons. A source's
// start and pulse go where "Запуск…" puts them, into the editor's fields that "Добавить" takes.
void EnterScene(TMainForm& form, const TScene& scene) {
    auto* editor = form.findChild<TSourceEditor*>();
    for (const TSource& s : scene.Sources) {
        editor->SetStartFields(StartFieldsOf(s));
        const std::pair<const char*, int> fields[] = {{"EditX", s.X},
                                                      {"EditY", s.Y},
                                                      {"EditLen", s.Len},
                                                      {"EditAmp", s.Amp},
                                                      {"EditPhi", s.Phi}};
        for (const auto& [name, value] : fields) {
            form.findChild<platform::TEdit*>(QString::fromLatin1(name))
                ->setText(QString::number(value));
        }
        form.findChild<QPushButton*>(QStringLiteral("ButtonAdd"))->click();
    }
    form.findChild<QSlider*>(QStringLiteral("TrackDelta"))->setValue(scene.DampingPosition);
}

namespace {

// "Экран…" on, and a line dragged from the left edge of the field to its right across the
// middle, as the teacher draws it.
void DrawScreenLine(TMainForm& form) {
    form.findChild<QAction*>(QStringLiteral("NScreenLine"))->trigger();
    auto* field = form.findChild<QWidget*>(QStringLiteral("PaintBox"));
    const int y = form.State().FieldHeight / 2;
    const QPointF from(0, y), to(form.State().FieldWidth - 1, y);
    const auto send = [field](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, field->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(field, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// "Стенка" on with the scene's end chosen, and its line put where the scene has it: a wall
// may run through points off the field, where no drag can reach.
void PlaceWall(TMainForm& form, const TWall& wall) {
    for (const auto& [end, item] : WallEndItems) {
        if (end == wall.End) {
            const std::string_view name = item.Layout().Name;
            form.findChild<QAction*>(QString::fromLatin1(name.data(), qsizetype(name.size())))
                ->trigger();
        }
    }
    form.findChild<QAction*>(QStringLiteral("NWall"))->trigger();
    form.WallTool().SetSegment(wall.Line);
}

}  // namespace

// The probe follows the pointer: a move over the middle of the field.
void PointAtTheMiddle(TMainForm& form) {
    auto* field = form.findChild<QWidget*>(QStringLiteral("PaintBox"));
    const QPointF middle(form.State().FieldWidth / 2, form.State().FieldHeight / 2);
    QMouseEvent move(QEvent::MouseMove, middle, field->mapToGlobal(middle), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
}

WindowBenchmarkResult RunWindowBenchmark(const TScene& scene, int frames, bool explorer, bool sound,
                                         bool screen) {
    TMainForm form;
    form.show();
    Settle(200);
    const QPoint fieldCorner = form.findChild<QWidget*>(QStringLiteral("PaintBox"))->pos();
    form.resize(fieldCorner.x() + scene.FieldWidth,
                form.menuBar()->height() + fieldCorner.y() + scene.FieldHeight);
    Settle(300);
    EnterScene(form, scene);
    if (scene.Wall) {
        PlaceWall(form, *scene.Wall);
    }
    if (screen) {
        DrawScreenLine(form);
    }
    PointAtTheMiddle(form);
    if (explorer) {
        form.findChild<QAction*>(QStringLiteral("NExplorer"))->trigger();
    }
    if (sound) {
        form.findChild<QAction*>(QStringLiteral("NListen"))->trigger();
    }
    Settle(100);

    std::vector<double> render, paint, whole;
    for (int i = 0; i < frames; ++i) {
        const double start = platform::SteadyMilliseconds();
        form.DrawTimer(TFrameKind::Advance);
        // The bars repaint at the next turn of the event loop; that belongs to the frame too.
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const double took = platform::SteadyMilliseconds() - start;
        render.push_back(form.LastRenderMs());
        paint.push_back(took - form.LastRenderMs());
        whole.push_back(took);
    }
    WindowBenchmarkResult result;
    result.soundAsked = sound;
    // Settled once more, so that a device that failed has said so.
    Settle(sound ? 100 : 0);
    result.soundPlayed = sound && form.PointSound()->Playing();
    result.screenShown = screen && form.ScreenGraph() != nullptr &&
                         form.ScreenGraph()->isVisible() && !form.ScreenGraph()->Samples().empty();
    result.frames = frames;
    result.fieldWidth = form.State().FieldWidth;
    result.fieldHeight = form.State().FieldHeight;
    result.renderMs = Median(render);
    result.paintMs = Median(paint);
    result.frameMs = Median(whole);
    return result;
}

std::string FormatWindowBenchmark(const WindowBenchmarkResult& result) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "window-benchmark frames %d field %dx%d render-ms %.2f paint-ms %.2f frame-ms "
                  "%.2f fps %.1f",
                  result.frames, result.fieldWidth, result.fieldHeight, result.renderMs,
                  result.paintMs, result.frameMs,
                  result.frameMs > 0 ? 1000.0 / result.frameMs : 0.0);
    return std::string(line) + (result.soundPlayed ? " sound" : "") +
           (result.screenShown ? " screen" : "");
}

}  // namespace volnaris
