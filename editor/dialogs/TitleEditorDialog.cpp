// The name dialog of groups and checklists.
#include "editor/dialogs/TitleEditorDialog.h"

#include "foundation/afx/AFX_DDX.h"
#include "foundation/afx/AFX_GetDlgItem.h"
#include "editor/shell/ResourceIds.h"

namespace app {

namespace {

// Caps the name both while typing, through EM_LIMITTEXT, and on OK, through DDV_MaxChars on the
// bytes.
const int nameLimit = 500;

} // namespace

BEGIN_MESSAGE_MAP(TitleEditorDialog_t, CDialog)
    ON_EN_UPDATE(IDC_TITLE_NAME, &TitleEditorDialog_t::OnUpdateName)
END_MESSAGE_MAP()

TitleEditorDialog_t::TitleEditorDialog_t(const std::string& caption, const std::string& name)
    : CDialog(IDD_TITLE_EDITOR), caption(caption), name(name),
      nameField(IDC_TITLE_NAME, FieldBytes_t::Filter::AllowedChars)
{
}

BOOL TitleEditorDialog_t::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(caption.c_str());
    // The base call has already loaded the name, and EM_LIMITTEXT leaves text already in the edit
    // as it is.
    afx::GetDlgItemChecked(this, IDC_TITLE_NAME)->SendMessage(EM_LIMITTEXT, nameLimit);
    return TRUE;
}

void TitleEditorDialog_t::DoDataExchange(CDataExchange* pDX)
{
    // The name field is filtered, so on OK name holds only allowed bytes before its length is
    // checked.
    nameField.Exchange(pDX, name);
    afx::DDV_MaxChars(pDX, name, nameLimit);
}

void TitleEditorDialog_t::OnUpdateName()
{
    // Takes each change as it happens, so that disallowed characters vanish from the edit at once.
    nameField.OnChange(this);
}

} // namespace app
