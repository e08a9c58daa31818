/*
 * Bundles the window's calls to the outside, from message boxes, clocks and dialogs to restarting
 * and PNG saving, as callables in one struct. Each member starts out with a working
 * implementation, so a default-constructed struct can be used as it stands and a test assigns just
 * what it wants to fake. The members are independent: one left alone still reaches the platform.
 */
#pragma once

#include <functional>
#include <string>

#include "GrayView.h"
#include "PngWriter.h"
#include "WriteResult.h"
#include "platform/Clock.h"
#include "platform/DataFiles.h"
#include "platform/MessageBox.h"
#include "platform/OpenDialog.h"
#include "platform/OpenDocument.h"
#include "platform/Refresh.h"
#include "platform/SaveDialog.h"
#include "platform/ToolPlaces.h"
#include "platform/WindowScale.h"

namespace volnaris {

/** What the main window asks of the world outside it; tests replace any of these. */
struct TFormServices {
    platform::TMessageBoxFn ShowMessage = platform::ShowErrorMessage;
    platform::TClockFn Now = platform::Now;
    platform::TSteadyClockFn SteadyMs = platform::SteadyMilliseconds;
    platform::TRefreshRateFn RefreshRate = platform::ScreenRefreshRate;
    platform::TSaveDialogFn RunSaveDialog = platform::RunFileDialog;
    // Separate from RunSaveDialog: a test that fakes only the dialog keeps the platform's function
    // here.
    platform::TOverwriteFn AskOverwrite = platform::AskOverwrite;
    platform::TOpenDialogFn RunOpenDialog = platform::RunOpenFileDialog;
    platform::TOpenDocumentFn OpenDocument = platform::OpenDocument;
    platform::TDataFoldersFn DataFolders = platform::ProgramDataFolders;
    platform::TScalePercentFn ScalePercent = platform::RunningScalePercent;
    platform::TStoreScaleFn StoreScale = platform::StoreScalePercent;
    platform::TAskRestartFn AskRestart = platform::AskRestartForScale;
    platform::TRestartFn Restart = platform::RestartWithScene;
    // Replace this together with StoreToolPlace, or a test that fakes loading still stores through
    // the platform.
    platform::TLoadToolPlaceFn LoadToolPlace = platform::LoadToolPlace;
    platform::TStoreToolPlaceFn StoreToolPlace = platform::StoreToolPlace;
    /** Writes the picture as a PNG file, replacing the file only when all went well. */
    std::function<WriteResult(const std::string& path, const GrayView& picture)> SavePicture =
        [](const std::string& path, const GrayView& picture) { return SavePng(path, picture); };
};

}  // namespace volnaris
