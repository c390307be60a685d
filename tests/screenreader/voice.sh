#!/bin/bash
# The voice behind speech-dispatcher's generic module: writes each utterance to a file instead of
# sounding it, and takes as long as a voice reading $SCREENREADER_CPS characters a second would.
# speech-dispatcher kills it when the screen reader stops speech, so a cut-off utterance has a
# BEGIN line and no END line.
# Lines:  BEGIN<TAB>id<TAB>unix-seconds<TAB>text    END<TAB>id<TAB>unix-seconds
text=$1
log=${SCREENREADER_SPEECH_LOG:?}
cps=${SCREENREADER_CPS:-14}
id=$$
now() { date +%s.%N; }
flat=${text//$'\n'/ }
flat=${flat//$'\t'/ }
printf 'BEGIN\t%s\t%s\t%s\n' "$id" "$(now)" "$flat" >> "$log"
sleep "$(awk -v n="${#text}" -v c="$cps" 'BEGIN { printf "%.3f", (n < 1 ? 1 : n) / c }')"
printf 'END\t%s\t%s\n' "$id" "$(now)" >> "$log"
