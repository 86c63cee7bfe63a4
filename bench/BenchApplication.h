// The editor's application object in a benchmark: its names, resources and the
// one document template with the main frame, the tree and the preview.
#pragma once

#include <windows.h>

#include "editor/document/Document.h"
#include "editor/document/KivSingleDocTemplate.h"
#include "editor/preview/View.h"
#include "editor/shell/Application.h"
#include "editor/shell/MainFrame.h"
#include "editor/shell/ResourceIds.h"
#include "foundation/glo/GLO_StringResource.h"

inline void PrepareApplication(app::Application_t& application)
{
    application.m_hInstance = ::GetModuleHandleA(nullptr);
    application.InitApplicationNames();
    AfxSetResourceHandle(glo::GetResourceInstance());
    application.AddDocTemplate(new app::KivSingleDocTemplate_t(IDR_MAINFRAME, RUNTIME_CLASS(app::Document_t),
                                                               RUNTIME_CLASS(app::MainFrame_t),
                                                               RUNTIME_CLASS(app::View_t)));
}
