#include "calc/csv.h"

#include <cstring>
#include <utility>

namespace {

// The reader's own buffer: the stream is read in blocks of this size.
constexpr std::size_t ReadBlockBytes = 65536;
constexpr int EndOfInput = -1;
constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t ByteOrderMarkBytes = sizeof ByteOrderMark - 1;

bool NeedsQuotes(std::string_view text)
{
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

void AppendField(std::string& out, std::string_view text)
{
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string CsvErrorText(const CsvError& error, std::string_view source)
{
    std::string text(source);
    text += ':' + std::to_string(error.line) + ':' + std::to_string(error.column) + ": ";
    return text + error.message;
}

CsvReader::CsvReader(std::istream& input) : input_(*input.rdbuf()), buffer_(ReadBlockBytes)
{
    while (end_ < ByteOrderMarkBytes && !inputEnded_)
        Fill();
    if (end_ >= ByteOrderMarkBytes &&
        std::memcmp(buffer_.data(), ByteOrderMark, ByteOrderMarkBytes) == 0) {
        position_ = ByteOrderMarkBytes;
    }
}

// Moves the unread bytes to the front and reads more after them.
void CsvReader::Fill()
{
    const std::size_t unread = end_ - position_;
    std::memmove(buffer_.data(), buffer_.data() + position_, unread);
    position_ = 0;
    end_ = unread;
    const auto wanted = static_cast<std::streamsize>(buffer_.size() - end_);
    const std::streamsize got = input_.sgetn(buffer_.data() + end_, wanted);
    if (got <= 0)
        inputEnded_ = true;
    else
        end_ += static_cast<std::size_t>(got);
}

int CsvReader::Peek()
{
    if (position_ == end_ && !inputEnded_)
        Fill();
    if (position_ == end_)
        return EndOfInput;
    return static_cast<unsigned char>(buffer_[position_]);
}

int CsvReader::Next()
{
    const int byte = Peek();
    if (byte == EndOfInput)
        return byte;
    ++position_;
    if (byte == '\n')
        ++line_;
    return byte;
}

bool CsvReader::Fail(std::size_t line, std::size_t column, std::string message)
{
    failed_ = true;
    error_ = {line, column, std::move(message)};
    return false;
}

// Reads a field whose first byte is `byte` into `field` (nullptr: only over
// it) and leaves in `byte` the byte after it: a comma, CR, LF or the end.
bool CsvReader::ReadField(int& byte, std::string* field, std::size_t column)
{
    const auto append = [&](int c) {
        if (c == 0)
            return Fail(line_, column, "NUL byte");
        if (field == nullptr)
            return true;
        if (field->size() == MaxCsvFieldBytes) {
            return Fail(line_, column,
                        "field longer than " + std::to_string(MaxCsvFieldBytes) + " bytes");
        }
        *field += static_cast<char>(c);
        return true;
    };

    if (byte != '"') {
        while (byte != ',' && byte != '\r' && byte != '\n' && byte != EndOfInput) {
            if (byte == '"')
                return Fail(line_, column, "quote inside a field not in quotes");
            if (!append(byte))
                return false;
            byte = Next();
        }
        return true;
    }
    const std::size_t openLine = line_;
    for (;;) {
        byte = Next();
        if (byte == EndOfInput) {
            return Fail(openLine, column,
                        "quote opened on line " + std::to_string(openLine) + " is not closed");
        }
        if (byte == '"') {
            if (Peek() != '"')
                break;
            Next();
        }
        if (!append(byte))
            return false;
    }
    byte = Next();
    if (byte != ',' && byte != '\r' && byte != '\n' && byte != EndOfInput) {
        return Fail(line_, column, "a byte other than a comma or line end after a closing quote");
    }
    return true;
}

// Checks the line end at `byte`: LF, CRLF or the end of the input.
bool CsvReader::EndLine(int byte, std::size_t column)
{
    if (byte == '\r') {
        if (Peek() != '\n')
            return Fail(line_, column, "CR without LF");
        Next();
    }
    return true;
}

bool CsvReader::ReadRecord(CsvRecord& record)
{
    if (failed_)
        return false;
    int byte = Next();
    while (byte == '\n' || byte == '\r') {
        if (!EndLine(byte, 1))
            return false;
        byte = Next();
    }
    if (byte == EndOfInput)
        return false;

    record.line = line_;
    const std::size_t kept = headerFields_ == 0 ? MaxCsvFields : headerFields_;
    std::size_t count = 0;
    for (;;) {
        ++count;
        if (count > kept && headerFields_ == 0) {
            return Fail(line_, count, "more than " + std::to_string(MaxCsvFields) + " fields");
        }
        std::string* field = nullptr;
        if (count <= kept) {
            if (record.fields.size() < count)
                record.fields.emplace_back();
            field = &record.fields[count - 1];
            field->clear();
        }
        if (!ReadField(byte, field, count))
            return false;
        if (byte != ',')
            break;
        byte = Next();
    }
    if (!EndLine(byte, count))
        return false;
    record.fields.resize(count < kept ? count : kept);

    if (headerFields_ == 0) {
        headerFields_ = count;
    } else if (count != headerFields_) {
        const std::size_t column = (count < headerFields_ ? count : headerFields_) + 1;
        return Fail(record.line, column,
                    std::to_string(count) + " fields, the header has " +
                        std::to_string(headerFields_));
    }
    return true;
}

std::string CsvField(std::string_view text)
{
    std::string out;
    AppendField(out, text);
    return out;
}

std::string CsvLine(std::span<const std::string> fields)
{
    std::string out;
    if (fields.size() == 1 && fields[0].empty())
        out = "\"\"";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendField(out, fields[i]);
    }
    return out + "\r\n";
}
