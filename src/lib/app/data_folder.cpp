/*
 * Turns a reading of the data folder into a state, and describes each failing state in two forms:
 * an English line for standard error and a Spanish error box. folder_state checks writability
 * before room, so a folder that is both read-only and full reports not_writable. The script flag
 * gives the running page the room answer in the opposite sense.
 */
#include "app/data_folder.hpp"

#include <cstdio>

namespace morquil::app {

namespace {

// "25,2 MB": megabytes of 10^6 bytes, one decimal, a decimal comma.
std::string megabytes(std::uint64_t bytes) {
    // Rounds half up to the nearest tenth. kStorageRoomBytes = 25,165,824 gives (25,165,824 +
    // 50,000) / 100,000 = 252, printed as "25,2 MB". The value 49,999 gives "0,0 MB", and 50,000
    // gives "0,1 MB".
    const std::uint64_t tenths = (bytes + 50'000) / 100'000;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MB";
}

}  // namespace

FolderState folder_state(const FolderReading& reading) {
    if (!reading.writable) return FolderState::not_writable;
    // The comparison is strict, so exactly kStorageRoomBytes free still counts as usable.
    if (reading.free_bytes < kStorageRoomBytes) return FolderState::no_room;
    return FolderState::usable;
}

std::string folder_problem_line(FolderState state, const std::string& folder, const std::string& cause) {
    switch (state) {
        // A usable folder has no problem to report: the line is empty, and the box is an error box
        // with an empty message.
        case FolderState::usable: break;
        case FolderState::cannot_create: return "cannot create the web view's data folder " + folder + ": " + cause;
        case FolderState::not_writable: return "the web view's data folder " + folder + " cannot be written: " + cause;
        case FolderState::no_room:
            return "the web view's data folder " + folder + " lacks room: " + cause + ", fewer than the " +
                   std::to_string(kStorageRoomBytes) + " bytes its storage may need";
    }
    // Also reached for a FolderState value outside the listed enumerators.
    return {};
}

framework::MessageBox folder_problem_box(FolderState state, const std::string& folder, std::uint64_t free_bytes) {
    framework::MessageBox box;
    box.kind = framework::MessageKind::error;
    const std::string where = "«" + folder + "»";
    switch (state) {
        case FolderState::usable: break;
        case FolderState::cannot_create:
            box.message = "Morquil no puede abrirse: no se ha podido crear la carpeta de datos " + where +
                          ", donde guarda los expedientes, las notas y el resto de registros.\n\n"
                          "Comprueba que puedes escribir en la carpeta que la contiene y vuelve a abrir Morquil.";
            break;
        case FolderState::not_writable:
            box.message = "Morquil no puede abrirse: en la carpeta de datos " + where +
                          " no se puede escribir (es de solo lectura o no tienes permiso), y nada de lo que "
                          "hicieras se guardaría.\n\n"
                          "Los datos guardados siguen en esa carpeta. Devuélvele el permiso de escritura y vuelve a "
                          "abrir Morquil.";
            break;
        case FolderState::no_room:
            box.message = "Morquil no puede abrirse: el disco de la carpeta de datos " + where +
                          " está casi lleno (quedan " + megabytes(free_bytes) + " libres y Morquil necesita " +
                          megabytes(kStorageRoomBytes) + " para guardar sus registros), y los cambios no se "
                          "podrían guardar.\n\n"
                          "Libera espacio en ese disco y vuelve a abrir Morquil.";
            break;
    }
    return box;
}

// The page's flag names the lack of room, so room == true writes false.
std::string storage_room_script(bool room) {
    return std::string("window.__MORQUIL_DISCO_SIN_SITIO__ = ") + (room ? "false" : "true") + ";";
}

}  // namespace morquil::app
