// velkora-cli import: exported values (or scripts) applied to a game file.
#include "cli/Cli.h"

#include "binfile/Convert.h"
#include "exchange/Exchange.h"
#include "exchange/FieldNotes.h"
#include "exchange/GameFiles.h"
#include "kinds/FileKinds.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace Cli {

int Import(const TArguments& args)
{
  if (args.Positional.size() != 2)
    return Fail("import needs FILE and DATA; see 'velkora-cli import --help'");
  const std::string& path = args.Positional[0];
  const std::string& dataPath = args.Positional[1];
  TReason error;
  const TFileKind* kind = KindOf(path, &error);
  if (!kind)
    return Fail(error.English());
  Files::TRawBytes data;
  // For kinds imported from a folder, DATA is only checked for existence; nothing is read, and
  // `data` stays empty.
  if (kind->Form.ImportFromFolder) {
    std::error_code ec;
    if (dataPath == "-")
      return Fail("a scene's scripts are imported from the folder that export wrote, not from standard input");
    if (!fs::exists(fs::u8path(dataPath), ec))
      return Fail(dataPath + " cannot be opened");
  } else if (!ReadInput(dataPath, "the data", data, &error)) {
    return Fail(error.English());
  }
  // With --notes, the notes' columns are taken too, into the records' bytes.
  const std::string notesPath = args.Value("notes");
  std::string notesJson;
  // The notes are read before any file is opened. Folder kinds refuse --notes outright with
  // NotesOfNoRecords.
  if (args.Has("notes") && (kind->Form.ImportFromFolder || !ReadInput(notesPath, "the notes file", notesJson, &error)))
    return Fail((kind->Form.ImportFromFolder ? TReason(Reasons::NotesOfNoRecords) : error).English());
  return ApplyAndSave(
      args, *kind, InputName(dataPath),
      [&](TRecordsAdapter& records, bool apply) {
        // --force lets the import take text that was misread, rather than refusing it.
        TImportOptions options;
        options.TakeMisreadText = args.Has("force");
        const auto importFromFolder = records.Kind().Form.ImportFromFolder;
        std::unique_ptr<TRecordsAdapter> noted;
        if (args.Has("notes")) {
          std::vector<TFieldNote> notes;
          // The reason is preset so that a file with no layout reports NotesOfNoRecords, while a
          // notes read failure overwrites it.
          TReason why(Reasons::NotesOfNoRecords);
          if (!records.Layout() || !ReadFieldNotes(notesJson, *records.Layout(), records.Fields(), notes, &why)) {
            TApplyReport refused;
            // A notes problem comes back as a report problem at index 0 instead of ending the
            // command, so ApplyAndSave reports it like any refusal.
            refused.Problems.push_back({0, TReason(Reasons::InputRefused, {InputName(notesPath), why})});
            return refused;
          }
          noted = WithNotes(records, std::move(notes));
        }
        // A folder kind uses its own importer on DATA's path. Otherwise the values are imported
        // into the records, or into their notes-wrapped view when --notes was given.
        return importFromFolder ? importFromFolder(records, dataPath, apply, Kinds::All())
                                : ImportRecords(noted ? *noted : records, data.View(), apply, Kinds::All(), options);
      },
      nullptr, args.Has("notes") ? TRead::Whole : TRead::ValuesInPlace);
}

}  // namespace Cli
