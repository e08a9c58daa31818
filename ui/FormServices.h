#pragma once

#include "platform/Clock.h"
#include "platform/DataFiles.h"
#include "platform/MessageBox.h"
#include "platform/OpenDocument.h"
#include "platform/SaveDialog.h"

namespace volnaris {

/** What the main window asks of the world outside it; tests replace any of these. */
struct TFormServices {
    platform::TMessageBoxFn ShowMessage = platform::ShowErrorMessage;
    platform::TClockFn Now = platform::Now;
    platform::TSaveDialogFn RunSaveDialog = platform::RunFileDialog;
    platform::TOverwriteFn AskOverwrite = platform::AskOverwrite;
    platform::TOpenDocumentFn OpenDocument = platform::OpenDocument;
    platform::TDataFoldersFn DataFolders = platform::ProgramDataFolders;
};

}  // namespace volnaris
