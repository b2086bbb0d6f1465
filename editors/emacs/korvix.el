;;; korvix.el --- Korvix structure files in Emacs  -*- lexical-binding: t -*-
;; SPDX-FileCopyrightText: Korvix contributors
;; SPDX-License-Identifier: GPL-3.0-or-later

;;; Commentary:

;; M-x compile runs `korvix --check --format gnu' on the visited file (its
;; lines are GNU-style, which compilation mode knows already), and
;; `korvix-flymake' checks the buffer as it is typed, through standard
;; input, without saving it.  In the init file:
;;
;;   (load "/path/to/korvix.el")
;;   (add-hook 'nxml-mode-hook #'korvix-setup)

;;; Code:

(require 'flymake)

(defgroup korvix nil "Korvix structure files." :group 'tools)

(defcustom korvix-program "korvix"
  "The korvix executable."
  :type 'string)

(defvar-local korvix--flymake-process nil)

(defun korvix--parse (source output)
  "Flymake diagnostics of SOURCE from korvix's gnu OUTPUT lines."
  (let (diagnostics)
    (dolist (line (split-string output "\n" t))
      (cond
       ((string-match "\\`.*?:\\([0-9]+\\):\\([0-9]+\\): \\(error\\|warning\\): \\(.*\\)\\'" line)
        (let* ((region (flymake-diag-region source
                                            (string-to-number (match-string 1 line))
                                            (string-to-number (match-string 2 line)))))
          (push (flymake-make-diagnostic source (car region) (cdr region)
                                         (if (equal (match-string 3 line) "error") :error :warning)
                                         (match-string 4 line))
                diagnostics)))
       ((string-match "\\`.*?: \\(error\\|warning\\): \\(.*\\)\\'" line)
        (push (flymake-make-diagnostic source (point-min) (min (point-max) (1+ (point-min)))
                                       (if (equal (match-string 1 line) "error") :error :warning)
                                       (match-string 2 line))
              diagnostics))))
    (nreverse diagnostics)))

(defun korvix-flymake (report-fn &rest _args)
  "Flymake backend: the buffer through `korvix --check --format gnu -'."
  (unless (executable-find korvix-program)
    (error "Cannot find %s" korvix-program))
  (when (process-live-p korvix--flymake-process)
    (kill-process korvix--flymake-process))
  (let ((source (current-buffer))
        (name (or (buffer-file-name) (buffer-name))))
    (save-restriction
      (widen)
      (setq korvix--flymake-process
            (make-process
             :name "korvix-flymake" :noquery t :connection-type 'pipe
             :buffer (generate-new-buffer " *korvix-flymake*")
             ;; Korvix writes UTF-8; the buffer goes out in the file's own
             ;; encoding, the one its XML declaration names.
             :coding (cons 'utf-8 buffer-file-coding-system)
             :command (list korvix-program "--check" "--format" "gnu" "--stdin-name" name "-")
             :sentinel
             (lambda (proc _event)
               (when (memq (process-status proc) '(exit signal))
                 (unwind-protect
                     (if (eq proc (buffer-local-value 'korvix--flymake-process source))
                         (funcall report-fn
                                  (korvix--parse source
                                                 (with-current-buffer (process-buffer proc) (buffer-string))))
                       (flymake-log :warning "Canceling obsolete check %s" proc))
                   (kill-buffer (process-buffer proc)))))))
      (process-send-region korvix--flymake-process (point-min) (point-max))
      (process-send-eof korvix--flymake-process))))

(defun korvix-setup ()
  "Check the buffer with korvix: flymake while typing, M-x compile on demand."
  (add-hook 'flymake-diagnostic-functions #'korvix-flymake nil t)
  (setq-local compile-command
              (concat korvix-program " --check --format gnu "
                      (shell-quote-argument (or (buffer-file-name) ""))))
  (flymake-mode 1))

(provide 'korvix)
;;; korvix.el ends here
