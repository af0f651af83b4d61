# SPDX-License-Identifier: MIT
# bash completion for steuer-cli: the options and the modes, the values of
# the options that take one; after the mode the long options and, with
# --table, file names (amounts cannot be completed). File names after a
# redirection come from bash-completion's own handling.
_steuer_cli() {
  local cur prev words cword split
  _init_completion -s || return

  local options="--separator= --table --column= --delimiter= --thousands= --header --no-header --header-row= --encoding="
  local valued=" --separator --column --delimiter --thousands --header-row --encoding "
  local i word options_ended=false mode= table=false
  for ((i = 1; i < cword; i++)); do
    word=${words[i]}
    if ! $options_ended && [[ $valued == *" $word "* ]]; then
      ((i++))
      [[ ${words[i]} == = ]] && ((i++))
      continue
    fi
    if ! $options_ended; then
      case $word in
        -h | --help | --version) return ;;
        --) options_ended=true && continue ;;
        --table) table=true && continue ;;
        --*) continue ;;
        -?*) [[ -z $mode ]] && continue ;;
      esac
    fi
    [[ -z $mode ]] && mode=$word
  done

  local option=$prev
  [[ $prev == = && $cword -ge 2 ]] && option=${words[cword - 2]}
  if ! $options_ended && [[ $valued == *" $option "* ]]; then
    local values
    case $option in
      --separator) values="$(locale decimal_point 2>/dev/null) , ." ;;
      --thousands) values=". , '" ;;
      --delimiter) values="; , tab" ;;
      --encoding) values="utf-8 utf-16le utf-16be windows-1252" ;;
      *) return ;;
    esac
    COMPREPLY=($(compgen -W "$(printf '%s\n' $values | awk 'NF && !seen[$0]++')" -- "$cur"))
    return
  fi
  $split && return

  if [[ -z $mode ]]; then
    if $options_ended; then
      COMPREPLY=($(compgen -W "lohn mwst" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "lohn mwst $options --help --version --" -- "$cur"))
    fi
  elif ! $options_ended && [[ $cur == --* ]]; then
    COMPREPLY=($(compgen -W "$options --" -- "$cur"))
  elif $table; then
    _filedir
    return
  fi
  [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
} &&
  complete -F _steuer_cli steuer-cli
