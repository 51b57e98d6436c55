;; Festival helpers for tools/content/make_voice.py: synthesise a sentence and say where each of its
;; whitespace-separated tokens begins and ends, with its syllables and the phones it was spoken with.

(define (voice_token_segments token)
  "The segments of every word of TOKEN, in order."
  (apply append
         (mapcar (lambda (word)
                   (apply append
                          (mapcar (lambda (syllable) (item.relation.daughters syllable 'SylStructure))
                                  (item.relation.daughters word 'SylStructure))))
                 (item.relation.daughters token 'Token))))

(define (voice_say text wav info)
  "Synthesises TEXT into the RIFF file WAV and writes to INFO one line per token that has sounds: the
token, its start and end in seconds, its number of syllables and its phones."
  (let ((utt (utt.synth (eval (list 'Utterance 'Text text))))
        (out (fopen info "w")))
    (utt.save.wave utt wav 'riff)
    (let ((token (utt.relation.first utt 'Token)))
      (while token
        (let ((segments (voice_token_segments token)))
          (if segments
              (begin
                (format out "%s\t%f\t%f\t%d\t" (item.name token) (item.feat (car segments) "segment_start")
                        (item.feat (car (last segments)) "end")
                        (apply + (mapcar (lambda (word) (length (item.relation.daughters word 'SylStructure)))
                                         (item.relation.daughters token 'Token))))
                (mapcar (lambda (segment) (format out "%s " (item.name segment))) segments)
                (format out "\n"))))
        (set! token (item.next token))))
    (fclose out)))
