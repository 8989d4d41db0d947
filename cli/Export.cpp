// velkora-cli export: every record's values, or a scene's scripts into a folder.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/FieldNotes.h"
#include "exchange/GameFiles.h"

namespace Cli {

int Export(const TArguments& args)
{
  if (args.Positional.size() != 1)
    return Fail("export needs one FILE; see 'velkora-cli export --help'");
  const std::string& path = args.Positional[0];
  const std::string output = args.Value("output", "-");
  // An explicit --format wins; otherwise a file OUT picks the format by its name, falling back to
  // CSV, and standard output gets CSV.
  TFormat format = TFormat::Csv;
  if (args.Has("format")) {
    if (args.Value("format") == "json")
      format = TFormat::Json;
    else if (args.Value("format") != "csv")
      return Fail("unknown export format " + args.Value("format") + " (csv or json)");
  } else if (ToFile(args)) {
    format = FormatOfFileName(output).value_or(TFormat::Csv);
  }
  TReason error;
  // Without --notes only the values are read (TRead::Values); the notes need the whole file.
  const std::unique_ptr<TGameFile> file =
      OpenGameFile(path, nullptr, &error, Files::TRecovery::Inspect, args.Has("notes") ? TRead::Whole : TRead::Values);
  if (!file)
    return Fail(error.English());
  const TRecordsAdapter& records = file->Records();
  const auto exportToFolder = records.Kind().Form.ExportToFolder;
  // A form with an ExportToFolder hook writes its scripts as files into the folder OUT, which
  // standard output cannot be.
  const bool scripts = exportToFolder != nullptr;
  if (scripts && !ToFile(args))
    return Fail("a scene's scripts are exported into a folder: give it with -o FOLDER");
  if (args.Has("bom") && (scripts || format != TFormat::Csv))
    return Fail("--bom is for a CSV export of records (JSON and script files are read as UTF-8 without one)");
  std::string target;
  // `target` is filled with the name that would land on FILE, so the message can name it.
  if (ToFile(args) && ExportWouldReplace(records, output, format, path, &target))
    return Fail(target + " names the game file " + path + ": the export would replace it; nothing was written");
  // Only an export of records is taken as the command's single output here; a folder export writes
  // through exportToFolder instead.
  if (TReason why; !scripts && !commandFiles.Output(output, "the export", false, &why))
    return Fail(why.English());

  // With --notes, the notes' fields after the record's own.
  std::unique_ptr<TRecordsAdapter> noted;
  if (args.Has("notes")) {
    // Notes are matched against the records' Layout, so records without one are refused; the notes
    // file may be - for standard input.
    if (scripts || !records.Layout())
      return Fail("--notes is for the records of a vehicles or weapons file");
    const std::string notesPath = args.Value("notes");
    std::string json;
    std::vector<TFieldNote> notes;
    if (!ReadInput(notesPath, "the notes file", json, &error))
      return Fail(error.English());
    if (TReason reason; !ReadFieldNotes(json, *records.Layout(), records.Fields(), notes, &reason))
      return Fail(InputName(notesPath) + ": " + reason.English());
    // WithNotes wraps FILE's records, so `exported` carries the notes' fields while the count
    // below still comes from the plain records.
    noted = WithNotes(file->Records(), std::move(notes));
  }
  const TRecordsAdapter& exported = noted ? *noted : records;

  // The count sums Listed(i) over every record index and is used in both summaries.
  size_t listed = 0;
  for (int i = 0; i < records.Count(); ++i)
    listed += records.Listed(i);
  if (scripts) {
    if (TReason why; !exportToFolder(records, output, format, &why))
      return Fail(why.English());
    Summary(args, Plural(listed, "script", "scripts") + " and " +
                      (format == TFormat::Json ? "index.json" : "index.csv") + " written to " + output + ".");
    return ExitOk;
  }
  // The BOM is put before the CSV text only; --bom was refused above for JSON and for folder
  // exports.
  if (!WriteOutput(output, (args.Has("bom") ? "\xEF\xBB\xBF" : "") + ExportRecords(exported, format), &error))
    return Fail(error.English());
  // No summary when writing to standard output, since the export itself fills it.
  if (ToFile(args))
    Summary(args, Plural(listed, "record", "records") + " written to " + output + ".");
  return ExitOk;
}

}  // namespace Cli
