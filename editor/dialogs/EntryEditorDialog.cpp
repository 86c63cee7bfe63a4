// The entry dialog.
#include "editor/dialogs/EntryEditorDialog.h"

#include <sstream>
#include <vector>

#include "foundation/afx/AFX_GetDlgItem.h"
#include "editor/shell/ResourceIds.h"
#include "foundation/glo/GLO_Exception.h"

namespace app {

namespace {

// Passed with a line number to glo::Assert_t when a combo box has no selection or no item data.
const char sourceFile[] = ".\\EntryEditorDialog";
// Caps each edit box, and in CheckTotalLength the text and response together, at 500 characters.
const int textLimit = 500;

struct TypeItem_t {
    const char* label;
    int kind;
};

// Listed in this order in the type box. ChallengeResponse is absent: the constructor shows it as
// Challenge and GetEntry turns it back.
const TypeItem_t typeItems[] = {
    {"Plain Text", Entry_t::PlainText}, {"Note", Entry_t::Note},       {"Subtitle", Entry_t::Subtitle},
    {"Warning", Entry_t::Warning},      {"Caution", Entry_t::Caution}, {"Challenge", Entry_t::Challenge},
};

// Labels of the justifications, in the order of their values.
const char* const indentLabels[] = {"Left Justified", "Indent 1 Level", "Indent 2 Levels", "Indent 3 Levels",
                                    "Indent 4 Levels"};

// The data goes to the index the combo box reports for the new string, which is not always the
// requested position.
void InsertItem(CWnd* combo, int position, const char* label, int data)
{
    const LRESULT index = combo->SendMessage(CB_INSERTSTRING, position, reinterpret_cast<LPARAM>(label));
    combo->SendMessage(CB_SETITEMDATA, index, data);
}

// Selects the first item whose data is value; leaves the selection alone when none is.
void SelectItemByData(CWnd* combo, int value)
{
    // Matches by item data, not by position, so a kind or justification is found wherever its item
    // sits in the list.
    const int count = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(combo->SendMessage(CB_GETITEMDATA, i)) == value) {
            combo->SendMessage(CB_SETCURSEL, i);
            return;
        }
    }
}

// The data of the selected item; the lines name the checks for no selection and no data.
int SelectedData(CWnd* combo, int noSelectionLine, int noDataLine)
{
    // Both failures throw instead of returning a value, so callers never store CB_ERR as a kind or
    // justification.
    const LRESULT selected = combo->SendMessage(CB_GETCURSEL);
    if (selected == CB_ERR)
        throw glo::Assert_t(sourceFile, noSelectionLine);
    const LRESULT data = combo->SendMessage(CB_GETITEMDATA, selected);
    if (data == CB_ERR)
        throw glo::Assert_t(sourceFile, noDataLine);
    return static_cast<int>(data);
}

// Leaves room for the terminating null; the string ends at the first null in the buffer.
std::string WindowText(HWND window)
{
    const int length = ::GetWindowTextLengthA(window);
    std::vector<char> buffer(length + 1, '\0');
    ::GetWindowTextA(window, buffer.data(), length + 1);
    return buffer.data();
}

} // namespace

BEGIN_MESSAGE_MAP(EntryEditorDialog_t, CDialog)
    ON_CBN_SELCHANGE(IDC_ENTRY_TYPE, &EntryEditorDialog_t::OnSelChangeEntryType)
    ON_CBN_SELCHANGE(IDC_ENTRY_JUSTIFICATION, &EntryEditorDialog_t::OnSelChangeJustification)
    ON_EN_UPDATE(IDC_ENTRY_TEXT, &EntryEditorDialog_t::OnUpdateText)
    ON_EN_UPDATE(IDC_ENTRY_RESPONSE, &EntryEditorDialog_t::OnUpdateResponse)
END_MESSAGE_MAP()

EntryEditorDialog_t::EntryEditorDialog_t(const Entry_t& entry)
    : CDialog(IDD_ENTRY_EDITOR), blankLines(0), entry(entry), text(entry.text), response(entry.response),
      kind(entry.kind), justification(entry.justification),
      textField(IDC_ENTRY_TEXT, FieldBytes_t::Filter::AllowedChars),
      responseField(IDC_ENTRY_RESPONSE, FieldBytes_t::Filter::AllowedChars)
{
    // Blank lines are counted where GetEntry appends them back: on the response of a
    // ChallengeResponse, otherwise on the text. Newlines are stripped from both strings either
    // way, so neither edit box shows them.
    if (kind == Entry_t::ChallengeResponse) {
        kind = Entry_t::Challenge;
        blankLines = ExtractBlankLines(response);
        ExtractBlankLines(text);
    } else {
        blankLines = ExtractBlankLines(text);
        ExtractBlankLines(response);
    }
}

int EntryEditorDialog_t::ExtractBlankLines(std::string& text)
{
    int count = 0;
    // After an erase the next character moves to at, so the search restarts there. Every newline
    // is counted, not only trailing ones: "A\nB\n" becomes "AB" with a count of 2.
    for (std::string::size_type at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.erase(at, 1);
        ++count;
    }
    return count;
}

Entry_t EntryEditorDialog_t::GetEntry() const
{
    // A negative count, typed by the user, gives no blank lines.
    const std::string newlines(blankLines > 0 ? blankLines : 0, '\n');
    Entry_t result = entry;
    result.kind = kind;
    result.text = text;
    result.response = response;
    result.justification = justification;
    // A Challenge with an empty response stays Challenge and gets its blank lines on the text.
    if (kind == Entry_t::Challenge && !response.empty()) {
        result.kind = Entry_t::ChallengeResponse;
        result.response += newlines;
    } else {
        result.text += newlines;
    }
    return result;
}

BOOL EntryEditorDialog_t::OnInitDialog()
{
    CDialog::OnInitDialog();
    afx::GetDlgItemChecked(this, IDC_ENTRY_TEXT)->SendMessage(EM_LIMITTEXT, textLimit);
    afx::GetDlgItemChecked(this, IDC_ENTRY_RESPONSE)->SendMessage(EM_LIMITTEXT, textLimit);
    // Two characters allow 0 to 99, or a negative such as "-9".
    afx::GetDlgItemChecked(this, IDC_BLANK_LINES)->SendMessage(EM_LIMITTEXT, 2);

    CWnd* types = afx::GetDlgItemChecked(this, IDC_ENTRY_TYPE);
    types->SendMessage(CB_RESETCONTENT);
    for (int i = 0; i < static_cast<int>(sizeof typeItems / sizeof typeItems[0]); ++i)
        InsertItem(types, i, typeItems[i].label, typeItems[i].kind);
    // The justification list is filled before either selection is made, because its items depend
    // on kind.
    FillJustificationCombo();
    SelectTypeItem();
    SelectJustificationItem();
    return TRUE;
}

void EntryEditorDialog_t::FillJustificationCombo()
{
    CWnd* justifications = afx::GetDlgItemChecked(this, IDC_ENTRY_JUSTIFICATION);
    justifications->SendMessage(CB_RESETCONTENT);
    for (int i = 0; i < static_cast<int>(sizeof indentLabels / sizeof indentLabels[0]); ++i)
        InsertItem(justifications, i, indentLabels[i], i);
    CWnd* responseEdit = afx::GetDlgItemChecked(this, IDC_ENTRY_RESPONSE);
    // A Challenge gets no Center item.
    if (kind == Entry_t::Challenge) {
        // The box keeps what it holds: the response it opened with, or what the user typed since.
        responseEdit->EnableWindow(TRUE);
    } else {
        InsertItem(justifications, Entry_t::Center, "Center", Entry_t::Center);
        responseEdit->EnableWindow(FALSE);
        // Clearing the response here means GetEntry returns an empty response for every kind
        // except Challenge.
        response.clear();
        responseField.Show(this, response);
    }
}

void EntryEditorDialog_t::SelectTypeItem()
{
    SelectItemByData(afx::GetDlgItemChecked(this, IDC_ENTRY_TYPE), kind);
}

void EntryEditorDialog_t::SelectJustificationItem()
{
    SelectItemByData(afx::GetDlgItemChecked(this, IDC_ENTRY_JUSTIFICATION), justification);
}

void EntryEditorDialog_t::OnSelChangeEntryType()
{
    kind = SelectedData(afx::GetDlgItemChecked(this, IDC_ENTRY_TYPE), 128, 130);
    CWnd* justifications = afx::GetDlgItemChecked(this, IDC_ENTRY_JUSTIFICATION);
    // The old index is reused when it still fits the refilled list; otherwise the first item is
    // selected.
    const int remembered = static_cast<int>(justifications->SendMessage(CB_GETCURSEL));
    FillJustificationCombo();
    const int count = static_cast<int>(justifications->SendMessage(CB_GETCOUNT));
    justifications->SendMessage(CB_SETCURSEL, remembered >= 0 && remembered < count ? remembered : 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the new selection is copied into justification here.
    OnSelChangeJustification();
}

void EntryEditorDialog_t::OnSelChangeJustification()
{
    justification = SelectedData(afx::GetDlgItemChecked(this, IDC_ENTRY_JUSTIFICATION), 155, 157);
}

void EntryEditorDialog_t::OnUpdateText()
{
    textField.OnChange(this);
}

void EntryEditorDialog_t::OnUpdateResponse()
{
    responseField.OnChange(this);
}

void EntryEditorDialog_t::DoDataExchange(CDataExchange* pDX)
{
    textField.Exchange(pDX, text);
    responseField.Exchange(pDX, response);
    ExchangeBlankLines(pDX, IDC_BLANK_LINES, blankLines);
    // Runs after text and response have been read, so it checks the values just typed.
    CheckTotalLength(pDX, textLimit);
}

void EntryEditorDialog_t::ExchangeBlankLines(CDataExchange* pDX, int id, int& count)
{
    const HWND edit = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        // When loading, a count outside 0 to 99 is shown as 0, which matches the two-character
        // limit of the box.
        if (count < 0 || count >= 100)
            count = 0;
        ::SetWindowTextA(edit, std::to_string(count).c_str());
        return;
    }
    // When saving, text that does not start with a number leaves count unchanged. "12abc" gives
    // 12, and "-5" gives -5, which GetEntry treats as no blank lines.
    std::istringstream in(WindowText(edit));
    int value = 0;
    if (in >> value)
        count = value;
}

void EntryEditorDialog_t::CheckTotalLength(CDataExchange* pDX, int limit)
{
    // This check runs only on save. With 300 text characters and 201 response characters, 501
    // exceeds 500, so a message is shown and Fail keeps the dialog open.
    if (!pDX->m_bSaveAndValidate || text.size() + response.size() <= static_cast<std::size_t>(limit))
        return;
    const std::string message =
        "The total number of Text and Response characters cannot exceed " + std::to_string(limit) + ".";
    AfxMessageBox(message.c_str(), MB_OK);
    pDX->Fail();
}

} // namespace app
