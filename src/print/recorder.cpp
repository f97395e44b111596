/*
 * Records every drawing call of a test print job in a shared Recording that tests then query.
 * RecordingTarget::start_job resets the job fields of the Recording and returns a RecordingPage
 * that shares it. Each drawing method appends a Call through record, which stamps it with the
 * current page index; the page copies its current font and colours into the call. Fonts are kept
 * twice: the Recording keeps every creation in order, while the page keeps the latest spec for
 * each number, for select_font and text_width. Destroying the page records the end of the job if
 * end_job was never called.
 */
#include "print/recorder.h"

#include "print/layout.h"

namespace kelmo::print {

// Copies of the matching calls in recording order; an empty vector when none match.
std::vector<Call> Recording::of_kind(Call::Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
        if (c.kind == kind) out.push_back(c);
    }
    return out;
}

// Only Text calls whose page index, counted from 0 and raised by new_page, equals `page`.
std::vector<Call> Recording::texts_on_page(int page) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
        if (c.kind == Call::Text && c.page == page) out.push_back(c);
    }
    return out;
}

// Each text is followed by a newline, so texts "A" and "B" give "A\nB\n"; a page without text
// gives an empty string.
std::string Recording::text_of_page(int page) const {
    std::string out;
    for (const Call& c : texts_on_page(page)) out += c.text + "\n";
    return out;
}

// Scans the whole creation history and keeps the last match, so a number created twice yields its
// newest spec; nullopt when the number was never created.
std::optional<FontSpec> Recording::font(int number) const {
    std::optional<FontSpec> found;
    for (const auto& [n, created] : fonts_created) {
        if (n == number) found = created;
    }
    return found;
}

// The returned reference points into the calls vector and is only good until the next append, so
// every caller fills it at once.
Call& RecordingPage::record(Call::Kind kind) {
    Call& c = rec_->calls.emplace_back();
    c.kind = kind;
    c.page = page_;
    return c;
}

// An EndJob call is always recorded, even when the printout forgets end_job; end_job itself keeps
// a second one from being recorded.
RecordingPage::~RecordingPage() {
    if (!rec_->ended) end_job();
}

// The history keeps duplicates, but the page table replaces the spec of a number already created,
// so later measuring uses the newest spec.
void RecordingPage::create_font(int number, const FontSpec& font) {
    rec_->fonts_created.emplace_back(number, font);
    for (auto& [n, held] : fonts_) {
        if (n == number) {
            held = font;
            return;
        }
    }
    fonts_.emplace_back(number, font);
}

// A number never created is ignored: no Font call is recorded and the current font stays.
void RecordingPage::select_font(int number) {
    for (const auto& f : fonts_) {
        if (f.first == number) {
            font_ = number;
            record(Call::Font).font = number;
            return;
        }
    }
}

// Colours are only stored; they reach the recording through each later Text call.
void RecordingPage::set_text_colours(Rgb front, Rgb back) {
    front_ = front;
    back_ = back;
}

void RecordingPage::text(int x, int y, const std::string& text) {
    Call& c = record(Call::Text);
    c.x = x;
    c.y = y;
    c.text = text;
    c.font = font_;
    c.front = front_;
    c.back = back_;
}

// Counts code points, not bytes: with em_height 40 a character is 20 wide, so "été" (3 code
// points, 5 bytes) measures 60; with no created font selected it would measure 30.
int RecordingPage::text_width(const std::string& text) {
    int per_char = 10;
    for (const auto& f : fonts_) {
        if (f.first == font_) per_char = f.second.em_height / 2;
    }
    return per_char * static_cast<int>(utf8_characters(text).size());
}

// A line takes the colour last given to set_draw_colour, kept in `front`.
void RecordingPage::line(int x1, int y1, int x2, int y2) {
    Call& c = record(Call::Line);
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.front = draw_;
}

void RecordingPage::box(int left, int top, int right, int bottom) {
    box(left, top, right, bottom, draw_);
}

void RecordingPage::box(int left, int top, int right, int bottom, Rgb colour) {
    Call& c = record(Call::Box);
    c.x = left;
    c.y = top;
    c.x2 = right;
    c.y2 = bottom;
    c.front = colour;
}

void RecordingPage::picture(int image, int x, int y, int w, int h) {
    Call& c = record(Call::Picture);
    c.image = image;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
}

// The NewPage call is recorded after the increment, so it carries the index of the page it starts.
void RecordingPage::new_page() {
    ++page_;
    ++rec_->pages;
    record(Call::NewPage);
}

void RecordingPage::end_job() {
    if (rec_->ended) return;
    rec_->ended = true;
    record(Call::EndJob);
}

// A refused job returns null, as a printer that cannot start would; otherwise the job name, size
// and page count 1 are set and ended is cleared.
std::unique_ptr<Page> RecordingTarget::start_job(const std::string& job_name) {
    if (refuse_job) return nullptr;
    rec_->job_name = job_name;
    rec_->width = width_;
    rec_->height = height_;
    rec_->pages = 1;
    rec_->ended = false;
    return std::make_unique<RecordingPage>(rec_, dpi_);
}

}  // namespace kelmo::print

namespace kelmo::print {

// Only keeps the document name: the draw callback is not run and no JobEnd is returned.
std::optional<JobEnd> RecordingTarget::draw_job(const std::string&, const std::string& document,
                                                const std::function<void(Page&)>&) {
    rec_->document = document;
    return std::nullopt;
}

}  // namespace kelmo::print
