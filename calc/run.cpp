#include "calc/run.h"

#include "calc/errors.h"

std::unique_ptr<RowWriter> Run::Writer(char read, bool separatorLine) const
{
    return MakeRowWriter(line.mode, outIsTerminal,
                         {WrittenSeparator(line, outEncoding, read), outEncoding, separatorLine});
}

void Run::Out(std::string_view bytes) const
{
    if (!out.Write(bytes))
        throw InputError{OutFailure()};
}

std::string Run::OutFailure() const
{
    return "cannot write " + outName + ": " + out.Failure();
}

void Run::Err(std::string_view bytes) const
{
    io.err.Write(bytes);
}

std::string Run::NameOf(const PageField& field, NameStyle style, Encoding encoding) const
{
    return FromUtf8(FieldName(command.page, field, style), encoding);
}

std::string Run::NameOf(int id, NameStyle style, Encoding encoding) const
{
    return NameOf(FieldOf(command.page, id), style, encoding);
}

FieldTexts PageTexts(const std::vector<GivenField>& given)
{
    FieldTexts texts;
    for (const GivenField& g : given) {
        std::string fault;
        std::optional<std::string> page =
            PageText(g.text, Encoding::Utf8, "the value of " + g.spelled, fault);
        if (!page)
            throw UsageError{fault};
        texts.emplace_back(g.field->id, std::move(*page));
    }
    return texts;
}
