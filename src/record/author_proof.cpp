/*
 * Decides whether a record proves a win on a stage, and keeps and fetches such proofs under a name
 * made from the stage's hash. WinProblem is the judge: ReadAuthorProof runs it again on each file
 * it reads, while KeepAuthorProof writes what it is given, so judging beforehand is up to its
 * caller.
 */
#include "record/author_proof.h"

#include "base/safe_file.h"
#include "record/record_bytes.h"
#include "record/record_check.h"
#include "record/record_reader.h"
#include "stage/stage_identity.h"

namespace sr {

std::string AuthorProofName(const Stage& stage) {
  return "author-" + StageHashText(stage) + ".keys";
}

std::string WinProblem(std::string_view record, const Stage& stage) {
  // The tests that only read lines come first; the record is verified as a whole only once they
  // pass.
  if (record.size() > kMaxProofBytes) return "the record is too long for one winning round";
  const TextBytes bytes(record);
  const std::optional<RecordStage> named = StageLineOf(*bytes.FromStart());
  // A record without a stage line gets past this test and is left to VerifyRecordOn.
  if (named && named->hash != StageHashText(stage)) {
    // The same name on another grid or other tables: the stage was
    // edited after the round that won it.
    if (named->name == stage.header.nameEn) return "the stage was changed after its win";
    return "the record is of another stage (" + named->name + ")";
  }
  if (SaysPractice(*bytes.FromStart())) return "the record is a practice, not a win from the start";
  const RecordVerdict verdict = VerifyRecordOn(bytes, stage);
  if (verdict.status == kExitNoStage) return "the record is of another stage";
  if (verdict.status != 0) return "the record does not verify: " + verdict.message;
  if (!verdict.win) return "the record shows no win";
  return "";
}

std::optional<std::string> ReadAuthorProof(const std::string& folder, const Stage& stage) {
  if (folder.empty()) return std::nullopt;
  const base::ReadResult read =
      base::ReadFileStart(folder + AuthorProofName(stage), kMaxProofBytes);
  // A cut text is only the start of a file over kMaxProofBytes, so it is no proof.
  if (!read.text || read.cut) return std::nullopt;
  if (!WinProblem(*read.text, stage).empty()) return std::nullopt;
  return read.text;
}

std::string KeepAuthorProof(const std::string& folder, const Stage& stage,
                            std::string_view record) {
  if (folder.empty()) return "no stages folder";
  return base::WriteFileAtomically(folder + AuthorProofName(stage), record);
}

}  // namespace sr
