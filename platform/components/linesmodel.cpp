// The lines model: a GObject implementing GtkTreeModel over a vector of lines. An iterator holds a line's
// index; the lines never change after the model is made, so every iterator stays valid.
#include "components/linesmodel.h"

#include "components/displayable.h"

namespace {

// Instance layout. The GObject header must stay first so that modelOf's casts line up. The lines
// are a heap vector because GObject allocates the instance without running C++ constructors;
// linesModelFinalize frees it. The stamp marks which iterators belong to this model.
struct TivolaneLinesModel {
    GObject parent;
    std::vector<std::string>* lines;
    gint stamp;
};

struct TivolaneLinesModelClass {
    GObjectClass parent;
};

void linesModelInterfaceInit(GtkTreeModelIface* iface);

// Defines tivolane_lines_model_get_type and tivolane_lines_model_parent_class, and installs the
// tree-model interface through linesModelInterfaceInit.
G_DEFINE_TYPE_WITH_CODE(TivolaneLinesModel, tivolane_lines_model, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_TREE_MODEL, linesModelInterfaceInit))

TivolaneLinesModel* modelOf(GtkTreeModel* model) { return reinterpret_cast<TivolaneLinesModel*>(model); }

gint lineCount(GtkTreeModel* model) { return static_cast<gint>(modelOf(model)->lines->size()); }

// Points the iterator at a line; false, with the iterator marked invalid, past the last one.
gboolean pointAt(GtkTreeModel* model, GtkTreeIter* iter, gint index) {
    // Any negative index, or any index at or past the count, is rejected, so an empty model yields
    // no valid iterator.
    if (index < 0 || index >= lineCount(model)) {
        iter->stamp = 0;
        return FALSE;
    }
    // Only user_data carries anything: the line's index. The other two slots are cleared.
    iter->stamp = modelOf(model)->stamp;
    iter->user_data = GINT_TO_POINTER(index);
    iter->user_data2 = nullptr;
    iter->user_data3 = nullptr;
    return TRUE;
}

gint indexOf(GtkTreeIter* iter) { return GPOINTER_TO_INT(iter->user_data); }

GtkTreeModelFlags getFlags(GtkTreeModel*) {
    // LIST_ONLY is true because no row has children. ITERS_PERSIST holds because the lines never
    // change, so views may keep iterators across calls.
    return static_cast<GtkTreeModelFlags>(GTK_TREE_MODEL_LIST_ONLY | GTK_TREE_MODEL_ITERS_PERSIST);
}

gint getNColumns(GtkTreeModel*) { return 1; }

GType getColumnType(GtkTreeModel*, gint) { return G_TYPE_STRING; }

gboolean getIter(GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path) {
    // A path deeper than one level would name a child row, and no row has any.
    if (gtk_tree_path_get_depth(path) != 1) {
        iter->stamp = 0;
        return FALSE;
    }
    return pointAt(model, iter, gtk_tree_path_get_indices(path)[0]);
}

GtkTreePath* getPath(GtkTreeModel*, GtkTreeIter* iter) {
    GtkTreePath* path = gtk_tree_path_new();
    gtk_tree_path_append_index(path, indexOf(iter));
    return path;
}

// The value is initialised as a string in every case, so callers can always unset it. When the
// iterator's stamp or index does not match this model, the string is left unset. The column
// argument is ignored because there is only one column.
void getValue(GtkTreeModel* model, GtkTreeIter* iter, gint, GValue* value) {
    g_value_init(value, G_TYPE_STRING);
    const gint index = indexOf(iter);
    if (iter->stamp == modelOf(model)->stamp && index >= 0 && index < lineCount(model))
        g_value_set_string(value, (*modelOf(model)->lines)[index].c_str());
}

// With 5 lines, the iterator at index 4 steps to 5, pointAt rejects it and clears the stamp, and
// the walk ends.
gboolean iterNext(GtkTreeModel* model, GtkTreeIter* iter) { return pointAt(model, iter, indexOf(iter) + 1); }

gboolean iterChildren(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent) {
    if (parent) {
        iter->stamp = 0;
        return FALSE;
    }
    return pointAt(model, iter, 0);
}

gboolean iterHasChild(GtkTreeModel*, GtkTreeIter*) { return FALSE; }

// A null iterator asks for the number of top-level rows. Every row has zero children.
gint iterNChildren(GtkTreeModel* model, GtkTreeIter* iter) { return iter ? 0 : lineCount(model); }

gboolean iterNthChild(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent, gint n) {
    if (parent) {
        iter->stamp = 0;
        return FALSE;
    }
    return pointAt(model, iter, n);
}

// Every row is top-level, so none has a parent.
gboolean iterParent(GtkTreeModel*, GtkTreeIter* iter, GtkTreeIter*) {
    iter->stamp = 0;
    return FALSE;
}

void linesModelInterfaceInit(GtkTreeModelIface* iface) {
    iface->get_flags = getFlags;
    iface->get_n_columns = getNColumns;
    iface->get_column_type = getColumnType;
    iface->get_iter = getIter;
    iface->get_path = getPath;
    iface->get_value = getValue;
    iface->iter_next = iterNext;
    iface->iter_children = iterChildren;
    iface->iter_has_child = iterHasChild;
    iface->iter_n_children = iterNChildren;
    iface->iter_nth_child = iterNthChild;
    iface->iter_parent = iterParent;
}

void linesModelFinalize(GObject* object) {
    delete reinterpret_cast<TivolaneLinesModel*>(object)->lines;
    G_OBJECT_CLASS(tivolane_lines_model_parent_class)->finalize(object);
}

void tivolane_lines_model_class_init(TivolaneLinesModelClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = linesModelFinalize;
}

void tivolane_lines_model_init(TivolaneLinesModel* model) {
    model->lines = new std::vector<std::string>;
    // Iterators of another model are told apart from this one's.
    static gint lastStamp = 0;
    // Counts up from 1 and wraps back to 1 past G_MAXINT, so a model's stamp is never 0, the value
    // pointAt uses to mark an invalid iterator.
    lastStamp = lastStamp == G_MAXINT ? 1 : lastStamp + 1;
    model->stamp = lastStamp;
}

}  // namespace

GtkTreeModel* newLinesModel(const std::vector<std::string>& lines) {
    auto* model = static_cast<TivolaneLinesModel*>(g_object_new(tivolane_lines_model_get_type(), nullptr));
    model->lines->reserve(lines.size());
    // Each line is passed through displayable before it is stored. The reserve above keeps the
    // vector from regrowing while it is filled.
    for (const auto& line : lines) model->lines->push_back(displayable(line));
    return GTK_TREE_MODEL(model);
}
